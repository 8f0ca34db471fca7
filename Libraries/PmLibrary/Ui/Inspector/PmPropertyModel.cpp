/*
 * Backs a two-column property inspector with a tree of nodes built lazily, one level at a time,
 * the first time a view asks for a node's rows. The root row stands for the inspected object. Its
 * children are its published properties. Object-valued properties open into their own properties,
 * or into numbered item rows for a collection. Set properties open into one check row per
 * single-bit member. Reads and writes go through each node's property or property editor. Parse
 * errors from setData become ErrorOccurred signals, and after a write every built row is reported
 * as changed.
 */
#include "Ui/Inspector/PmPropertyModel.h"

#include "Core/PmCoreTexts.h"
#include "Ui/PmUiTexts.h"
#include "Rtl/Collections.h"
#include "Rtl/Currency.h"
#include "Rtl/DateTime.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/RtlTexts.h"
#include "Rtl/SysUtils.h"
#include "Rtl/Variant.h"

#include <QMetaEnum>

#include <vector>

struct TPmPropertyModel::TNode
{
    // Root is the inspected object. Property is one published property of Owner. Item is one
    // collection item. SetMember is one bit of a set property.
    enum class TType { Root, Property, Item, SetMember };

    TType Type = TType::Root;
    TNode *Parent = nullptr;
    // Position among the parent's Children. Add keeps it equal to the vector index, so createIndex
    // can use it directly.
    int Row = 0;
    // Set before the children are made, so a node is expanded at most once until RebuildChildren
    // or Refresh replaces it.
    bool Built = false;
    std::vector<std::unique_ptr<TNode>> Children;
    // The object whose property the row shows; for an item row the item.
    // Guarded: an object freed elsewhere leaves its rows empty until the
    // model reads the object again.
    QPointer<QObject> Owner;
    // Shared with the sibling set-member rows, which read and write the same property of the same
    // Owner.
    const TPublishedProperty *Property = nullptr;
    std::unique_ptr<TPropertyEditor> Editor;
    // A set member's mask and identifier.
    qint64 Member = 0;
    QString MemberName;

    // The object the row stands for, nullptr when none.
    QObject *Shown() const
    {
        if (!Owner)
            return nullptr;
        // A property row stands for the object its value holds, read fresh on each call. A
        // property of any other kind stands for nothing.
        if (Type == TType::Property)
            return Property->Kind() == TPropertyKind::Object ? Property->Read(Owner).value<QObject *>() : nullptr;
        return Type == TType::SetMember ? nullptr : Owner;
    }
    // True when this node or any ancestor shows the object. BuildChildren uses this to stop a
    // property that points back up the chain from opening endlessly.
    bool IsOnPath(const QObject *object) const
    {
        for (const TNode *node = this; node; node = node->Parent) {
            if (node->Shown() == object)
                return true;
        }
        return false;
    }
    TNode *Add(std::unique_ptr<TNode> child)
    {
        child->Parent = this;
        child->Row = int(Children.size());
        Children.push_back(std::move(child));
        return Children.back().get();
    }
    // Empty attributes when there is no editor, so callers can test flags without a null check.
    TPropertyAttributes EditorAttributes() const
    {
        return Editor ? Editor->GetAttributes() : TPropertyAttributes();
    }
};

namespace {

QString TimeText(TDateTime value)
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), value);
}

// Turns a value into inspector text by property kind. A set becomes "[A,B]", an object becomes
// "(ClassName)", and a null char, empty date or empty date-time becomes empty text. Kinds not
// listed give empty text.
QString ValueText(const TPublishedProperty &property, const QVariant &value)
{
    using K = TPropertyKind;
    switch (property.Kind()) {
    case K::Integer:
    case K::Int64:
        return QString::number(value.toLongLong());
    case K::Char:
        return value.toChar().isNull() ? QString() : QString(value.toChar());
    case K::Enumeration:
        return EnumerationText(property.Meta().enumerator(), OrdinalOf(value));
    case K::Set:
        return QLatin1Char('[') + SetMemberNames(property.Meta().enumerator(), OrdinalOf(value)).join(QLatin1Char(','))
             + QLatin1Char(']');
    case K::Float:
        return FloatToStr(value.toDouble());
    case K::Currency:
        return value.value<Currency>().ToString();
    case K::Date:
        return value.value<TDate>().IsEmpty() ? QString() : DateToStr(value.value<TDate>());
    case K::Time:
        return TimeText(value.value<TTime>());
    case K::DateTime:
        return value.value<TDateTime>().IsEmpty() ? QString() : DateTimeToStr(value.value<TDateTime>());
    case K::String:
        return value.toString();
    case K::Variant:
        return VarToStr(value.value<Variant>());
    case K::Object:
        if (const QObject *object = value.value<QObject *>())
            return QStringLiteral("(%1)").arg(QString::fromLatin1(object->metaObject()->className()));
        return QString();
    default:
        return QString();
    }
}

TDateTime DateTimeFromText(const QString &text)
{
    return text.trimmed().isEmpty() ? TDateTime() : StrToDateTime(text);
}

// The text is trimmed and must be one of the enumeration's identifiers. Otherwise EConvertError
// names both the text and the enumeration.
QVariant EnumerationValue(const TPublishedProperty &property, const QString &text)
{
    const QMetaEnum enumeration = property.Meta().enumerator();
    if (const std::optional<qint64> value = IdentifierValue(enumeration, text.trimmed()))
        return int(*value);
    throw EConvertError(PmCoreTexts::SInvalidIdentifier.arg(text, QString::fromLatin1(enumeration.name())));
}

QVariant CharValue(const QString &text)
{
    // Exactly one character, so an empty text cannot clear a char property.
    if (text.size() != 1)
        throw EConvertError(RtlTexts::SInvalidInputValue);
    return text.at(0);
}

// The value of a simple kind that the text stands for; EConvertError when
// it stands for none.
QVariant ValueFromText(const TPublishedProperty &property, const QString &text)
{
    using K = TPropertyKind;
    switch (property.Kind()) {
    case K::Integer:
        return StrToInt(text);
    case K::Int64:
        return StrToInt64(text);
    case K::Char:
        return CharValue(text);
    case K::Enumeration:
        return EnumerationValue(property, text);
    case K::Float:
        return StrToFloat(text);
    case K::Currency:
        return QVariant::fromValue(StrToCurr(text));
    case K::Date:
        // A blank or all-space date text gives an empty date instead of a conversion error. Time
        // and date-time get the same treatment through DateTimeFromText.
        return QVariant::fromValue(TDate(text.trimmed().isEmpty() ? TDateTime() : StrToDate(text)));
    case K::Time:
        return QVariant::fromValue(TTime(DateTimeFromText(text).TimeOf()));
    case K::DateTime:
        return QVariant::fromValue(DateTimeFromText(text));
    default:
        // String and any other kind take the text as it is. It is cut to MaxLength when that is
        // positive, e.g. "abcdef" with MaxLength 4 is written as "abcd".
        return property.MaxLength() > 0 ? text.left(property.MaxLength()) : text;
    }
}

// Kinds edited through a line editor. Boolean, enumeration, set, variant and object are not among
// them, so EditKind gives them a check box, a choice, or no editor.
bool IsTextKind(TPropertyKind kind)
{
    using K = TPropertyKind;
    switch (kind) {
    case K::Integer:
    case K::Int64:
    case K::Char:
    case K::Float:
    case K::Currency:
    case K::Date:
    case K::Time:
    case K::DateTime:
    case K::String:
        return true;
    default:
        return false;
    }
}

QStringList EnumerationKeys(const TPublishedProperty &property)
{
    QStringList keys;
    const QMetaEnum enumeration = property.Meta().enumerator();
    for (int i = 0; i < enumeration.keyCount(); ++i)
        keys.append(QString::fromLatin1(enumeration.key(i)));
    return keys;
}

QString ItemText(const QObject *item)
{
    // Called only for item rows, whose Owner AddItems set to a collection item.
    const auto *collectionItem = static_cast<const TCollectionItem *>(item);
    return PmUiTexts::SCollectionItemCaption.arg(collectionItem->Index()).arg(collectionItem->DisplayName());
}

} // namespace

TPmPropertyModel::TPmPropertyModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<TNode>())
{
}

TPmPropertyModel::~TPmPropertyModel() = default;

void TPmPropertyModel::SetObject(QObject *object)
{
    m_object = object;
    Refresh();
}

void TPmPropertyModel::Refresh()
{
    beginResetModel();
    // A new root with no children: nothing is read from the object until a view asks for rows.
    m_root = std::make_unique<TNode>();
    m_root->Owner = m_object;
    endResetModel();
}

TPmPropertyModel::TNode *TPmPropertyModel::NodeOf(const QModelIndex &index) const
{
    // The invalid index stands for the root, and IndexOf maps the root back to an invalid index.
    return index.isValid() ? static_cast<TNode *>(index.internalPointer()) : m_root.get();
}

QModelIndex TPmPropertyModel::IndexOf(const TNode *node, int column) const
{
    return node == m_root.get() ? QModelIndex() : createIndex(node->Row, column, const_cast<TNode *>(node));
}

void TPmPropertyModel::BuildChildren(TNode *node)
{
    if (node->Built)
        return;
    // Marked built even when Owner is gone, so a freed object leaves the row with no children
    // until the row is rebuilt.
    node->Built = true;
    if (!node->Owner)
        return;
    switch (node->Type) {
    case TNode::TType::Root:
        AddProperties(node, node->Owner);
        return;
    case TNode::TType::Item:
        AddProperties(node, node->Owner);
        return;
    case TNode::TType::SetMember:
        return;
    case TNode::TType::Property:
        break;
    }
    if (node->Property->Kind() == TPropertyKind::Set) {
        AddSetMembers(node);
        return;
    }
    QObject *value = node->Shown();
    // A null object, or one already shown by an ancestor, gets no children. For example, a
    // property holding the inspected object itself does not open again.
    if (!value || (node->Parent && node->Parent->IsOnPath(value)))
        return;
    // A property editor hides the sub-properties unless it asks for them with paSubProperties.
    if (node->Editor && !node->EditorAttributes().testFlag(TPropertyAttribute::paSubProperties))
        return;
    if (qobject_cast<TCollection *>(value))
        AddItems(node, value);
    else
        AddProperties(node, value);
}

void TPmPropertyModel::AddProperties(TNode *node, QObject *object)
{
    const QMetaObject *cls = object->metaObject();
    for (const TPublishedProperty &property : PublishedProperties(cls)) {
        // Properties of unknown kind and those marked hidden for this class get no row.
        if (property.Kind() == TPropertyKind::Unknown || IsPropertyHidden(cls, property))
            continue;
        auto child = std::make_unique<TNode>();
        child->Type = TNode::TType::Property;
        child->Owner = object;
        child->Property = &property;
        if (const TPropertyEditorClass editorClass = FindPropertyEditor(cls, property)) {
            // Each row with a registered editor class gets its own editor for this one object,
            // tied to the model's inspector.
            child->Editor = editorClass({object}, property);
            child->Editor->SetInspector(m_inspector);
        }
        node->Add(std::move(child));
    }
}

void TPmPropertyModel::AddItems(TNode *node, QObject *collection)
{
    for (TCollectionItem *item : *static_cast<TCollection *>(collection)) {
        auto child = std::make_unique<TNode>();
        child->Type = TNode::TType::Item;
        child->Owner = item;
        node->Add(std::move(child));
    }
}

void TPmPropertyModel::AddSetMembers(TNode *node)
{
    const QMetaEnum flags = node->Property->Meta().enumerator();
    for (int i = 0; i < flags.keyCount(); ++i) {
        const qint64 member = flags.value(i);
        // Only single-bit values become rows. For example, keys valued 1, 2, 4 and 6 give three
        // rows, because 6 & 5 is 4, not 0. Zero is skipped too.
        if (!member || (member & (member - 1)) != 0)
            continue;
        auto child = std::make_unique<TNode>();
        child->Type = TNode::TType::SetMember;
        child->Owner = node->Owner;
        child->Property = node->Property;
        child->Member = member;
        child->MemberName = QString::fromLatin1(flags.key(i));
        node->Add(std::move(child));
    }
}

void TPmPropertyModel::RebuildChildren(TNode *node)
{
    // Takes the computed index before any change, while the node's Row and Parent are still valid.
    const QModelIndex parentIndex = IndexOf(node);
    if (!node->Children.empty()) {
        beginRemoveRows(parentIndex, 0, int(node->Children.size()) - 1);
        node->Children.clear();
        endRemoveRows();
    }
    // Children are built into a temporary node so that their count is known before
    // beginInsertRows. It copies Parent so the ancestor cycle check in BuildChildren still sees
    // the real path. It borrows the editor so paSubProperties is tested on the same editor, which
    // then goes back to the node.
    TNode fresh = {};
    fresh.Type = node->Type;
    fresh.Parent = node->Parent;
    fresh.Owner = node->Owner;
    fresh.Property = node->Property;
    fresh.Editor = std::move(node->Editor);
    BuildChildren(&fresh);
    node->Editor = std::move(fresh.Editor);
    node->Built = true;
    if (fresh.Children.empty())
        return;
    beginInsertRows(parentIndex, 0, int(fresh.Children.size()) - 1);
    // Add moves each child under the real node and resets its Parent and Row.
    for (auto &child : fresh.Children)
        node->Add(std::move(child));
    endInsertRows();
}

QModelIndex TPmPropertyModel::index(int row, int column, const QModelIndex &parent) const
{
    TNode *node = NodeOf(parent);
    // Qt calls this as const, but the rows must exist before an index can point at them, hence the
    // const_cast to build them lazily.
    const_cast<TPmPropertyModel *>(this)->BuildChildren(node);
    if (row < 0 || row >= int(node->Children.size()) || column < 0 || column > ColValue)
        return QModelIndex();
    return createIndex(row, column, node->Children.at(row).get());
}

QModelIndex TPmPropertyModel::parent(const QModelIndex &child) const
{
    const TNode *node = NodeOf(child);
    return child.isValid() ? IndexOf(node->Parent) : QModelIndex();
}

int TPmPropertyModel::rowCount(const QModelIndex &parent) const
{
    // Only the name column carries children. The invalid root index has column -1 and passes.
    if (parent.column() > ColName)
        return 0;
    TNode *node = NodeOf(parent);
    const_cast<TPmPropertyModel *>(this)->BuildChildren(node);
    return int(node->Children.size());
}

int TPmPropertyModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QString TPmPropertyModel::DisplayText(const TNode *node) const
{
    switch (node->Type) {
    case TNode::TType::Item:
        return QStringLiteral("(%1)").arg(QString::fromLatin1(node->Owner->metaObject()->className()));
    case TNode::TType::Property:
        // An editor's own text wins. A boolean without an editor shows only its check box, so its
        // text is empty.
        if (node->Editor)
            return node->Editor->GetValue();
        if (node->Property->Kind() == TPropertyKind::Boolean)
            return QString();
        return ValueText(*node->Property, node->Property->Read(node->Owner));
    default:
        return QString();
    }
}

TPmPropertyModel::TEditKind TPmPropertyModel::EditKind(const TNode *node) const
{
    if (!node->Owner)
        return TEditKind::None;
    // Set member rows toggle one bit and are editable only when the set property can be written.
    if (node->Type == TNode::TType::SetMember)
        return node->Property->IsReadOnly() ? TEditKind::None : TEditKind::Check;
    if (node->Type != TNode::TType::Property)
        return TEditKind::None;
    if (node->Editor) {
        const TPropertyAttributes attributes = node->EditorAttributes();
        if (attributes.testFlag(TPropertyAttribute::paValueList))
            return TEditKind::Choice;
        const bool readOnly = attributes.testFlag(TPropertyAttribute::paReadOnly);
        // A read-only editor still gets a text editor when it offers a dialog, so the dialog can
        // be opened.
        return readOnly && !attributes.testFlag(TPropertyAttribute::paDialog) ? TEditKind::None : TEditKind::Text;
    }
    const TPropertyKind kind = node->Property->Kind();
    if (node->Property->IsReadOnly())
        return TEditKind::None;
    if (kind == TPropertyKind::Boolean)
        return TEditKind::Check;
    if (kind == TPropertyKind::Enumeration)
        return TEditKind::Choice;
    return IsTextKind(kind) ? TEditKind::Text : TEditKind::None;
}

QVariant TPmPropertyModel::data(const QModelIndex &index, int role) const
{
    const TNode *node = NodeOf(index);
    // A row whose object was freed shows nothing in either column.
    if (!index.isValid() || !node->Owner)
        return QVariant();
    if (index.column() == ColName) {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return QVariant();
        if (node->Type == TNode::TType::Item)
            return ItemText(node->Owner);
        return node->Type == TNode::TType::SetMember ? node->MemberName : node->Property->Name();
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return DisplayText(node);
    case Qt::CheckStateRole:
        if (node->Type == TNode::TType::SetMember)
            return (OrdinalOf(node->Property->Read(node->Owner)) & node->Member) ? Qt::Checked : Qt::Unchecked;
        if (node->Type == TNode::TType::Property && !node->Editor && node->Property->Kind() == TPropertyKind::Boolean)
            return node->Property->Read(node->Owner).toBool() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case EditKindRole:
        return int(EditKind(node));
    case ValuesRole:
        if (node->Editor)
            return node->Editor->GetValues();
        return node->Type == TNode::TType::Property && node->Property->Kind() == TPropertyKind::Enumeration
                 ? EnumerationKeys(*node->Property)
                 : QStringList();
    case MaxLengthRole:
        // The length limit applies only to plain text editing. With an editor there is no limit.
        return node->Property && !node->Editor ? node->Property->MaxLength() : 0;
    case DialogRole:
        return node->EditorAttributes().testFlag(TPropertyAttribute::paDialog);
    case ObjectRole:
        return QVariant::fromValue(node->Shown());
    default:
        return QVariant();
    }
}

Qt::ItemFlags TPmPropertyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != ColValue)
        return flags;
    // The value column's flags follow EditKind, so views offer exactly the editor that setData
    // will accept.
    switch (EditKind(NodeOf(index))) {
    case TEditKind::Check:
        return flags | Qt::ItemIsUserCheckable;
    case TEditKind::Text:
    case TEditKind::Choice:
        return flags | Qt::ItemIsEditable;
    default:
        return flags;
    }
}

QVariant TPmPropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == ColName ? PmUiTexts::SInspectorPropertyColumn : PmUiTexts::SInspectorValueColumn;
}

bool TPmPropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TNode *node = NodeOf(index);
    if (!index.isValid() || index.column() != ColValue || EditKind(node) == TEditKind::None)
        return false;
    // Check rows accept only CheckStateRole, and text or choice rows accept only EditRole. Any
    // other role is refused without writing.
    const int expectedRole = EditKind(node) == TEditKind::Check ? Qt::CheckStateRole : Qt::EditRole;
    if (role != expectedRole)
        return false;
    // Parse and write errors do not escape to the view. They are reported through ErrorOccurred,
    // and the value stays as it was.
    try {
        WriteValue(node, value, role);
    } catch (const Exception &error) {
        Q_EMIT ErrorOccurred(error.Message());
        return false;
    } catch (const std::exception &error) {
        Q_EMIT ErrorOccurred(QString::fromUtf8(error.what()));
        return false;
    }
    // After an editor or an object property is written, the object under the row may be a
    // different one, so its children are read again.
    if (node->Type == TNode::TType::Property && (node->Editor || node->Property->Kind() == TPropertyKind::Object)) {
        RebuildChildren(node);
        Q_EMIT ObjectsReplaced();
    }
    // One write can change other properties, so every built row is reported as changed, not just
    // this one.
    ValuesChanged(m_root.get());
    return true;
}

void TPmPropertyModel::WriteValue(TNode *node, const QVariant &value, int role)
{
    if (node->Type == TNode::TType::SetMember) {
        const qint64 members = OrdinalOf(node->Property->Read(node->Owner));
        const bool checked = value.toInt() == Qt::Checked;
        // Sets or clears only this member's bit, keeping the others. For example, members 5 with
        // member 2 checked write 7, and members 5 with member 4 unchecked write 1.
        node->Property->Write(node->Owner, int(checked ? members | node->Member : members & ~node->Member));
        return;
    }
    // A CheckStateRole write that is not a set member can only come from a boolean without an
    // editor.
    if (role == Qt::CheckStateRole) {
        node->Property->Write(node->Owner, value.toInt() == Qt::Checked);
        return;
    }
    if (node->Editor) {
        node->Editor->SetValue(value.toString());
        return;
    }
    node->Property->Write(node->Owner, ValueFromText(*node->Property, value.toString()));
}

void TPmPropertyModel::ValuesChanged(const TNode *node)
{
    if (node->Children.empty())
        return;
    const QModelIndex parentIndex = IndexOf(node);
    // One signal per parent covers all of its rows in both columns. Rows not yet built have no
    // children, so the recursion skips them.
    Q_EMIT dataChanged(index(0, ColName, parentIndex), index(int(node->Children.size()) - 1, ColValue, parentIndex));
    for (const auto &child : node->Children)
        ValuesChanged(child.get());
}

QModelIndex TPmPropertyModel::IndexOfPath(const QString &path) const
{
    QModelIndex current;
    // Each dotted name is matched, case-insensitively, against the last part of a row's path.
    // Collection items are matched by row number, as in "Columns.0.Width". The first miss gives an
    // invalid index, and an empty path gives the root.
    for (const QString &name : path.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        QModelIndex found;
        for (int row = 0; row < rowCount(current) && !found.isValid(); ++row) {
            const QModelIndex candidate = index(row, ColName, current);
            if (PathOf(candidate).section(QLatin1Char('.'), -1).compare(name, Qt::CaseInsensitive) == 0)
                found = candidate;
        }
        if (!found.isValid())
            return QModelIndex();
        current = found;
    }
    return current;
}

QString TPmPropertyModel::PathOf(const QModelIndex &index) const
{
    QStringList names;
    // Walks up to the root. Items add their row number, set members add their identifier, and
    // property rows add the property name.
    for (const TNode *node = NodeOf(index); node && node != m_root.get(); node = node->Parent) {
        switch (node->Type) {
        case TNode::TType::Item:
            names.prepend(QString::number(node->Row));
            break;
        case TNode::TType::SetMember:
            names.prepend(node->MemberName);
            break;
        default:
            names.prepend(node->Property->Name());
            break;
        }
    }
    return names.join(QLatin1Char('.'));
}

void TPmPropertyModel::EditDialog(const QModelIndex &index)
{
    TNode *node = NodeOf(index);
    // Opens the editor's dialog only on a row whose editor offers one. Any other row is ignored.
    if (index.isValid() && node->Editor && node->EditorAttributes().testFlag(TPropertyAttribute::paDialog))
        node->Editor->Edit();
}
