#pragma once

#include "DbWidgets/DbControlSupport.h"
#include "Rtl/Variant.h"

#include <QComboBox>
#include <QPointer>

#include <vector>

// A drop-down list for a key field: it lists ListField of the records of
// ListSource's dataset and shows the record whose KeyField equals the
// field's value (nothing for Null or a key the list lacks). Choosing puts
// the dataset into edit; the chosen key goes into the field when the box
// loses the focus and before the dataset posts; Delete empties the choice
// unless a handler swallows the key first. A key the field refuses is
// reported and the box keeps the focus and the choice. Read-only while the
// field may not be changed, disabled while there is no field. An item for
// no choice (Null) may head the list; the drop-down may show several fields
// of the list in columns with titles.
class DbLookupComboBox : public QComboBox, public DbFieldControl
{
    Q_OBJECT

public:
    explicit DbLookupComboBox(QWidget *parent = nullptr);

    ::DataSource *ListSource() const { return m_listSource; }
    void SetListSource(::DataSource *source);
    QString KeyField() const { return m_keyField; }
    void SetKeyField(const QString &name);
    QString ListField() const { return m_listField; }
    void SetListField(const QString &name);

    // The text of a first item that stands for Null; none when empty.
    QString NullItemText() const { return m_nullItemText; }
    void SetNullItemText(const QString &text);

    struct DropDownColumn
    {
        QString field;
        QString title;
        int width = 0;
    };
    // The drop-down's columns; without any it lists ListField alone. Its
    // box takes the columns' width.
    void SetDropDownColumns(const QList<DropDownColumn> &columns);
    const QList<DropDownColumn> &DropDownColumns() const { return m_dropDownColumns; }
    // The sum of the drop-down columns' widths.
    int DropDownColumnsWidth() const;
    // The width of the drop-down box's rows (without its scroll bar and
    // frame); 0 until set: as wide as the box.
    int DropDownBoxWidth() const { return m_dropDownBoxWidth; }
    void SetDropDownBoxWidth(int width);

    // The key of the chosen item; Null without a choice.
    Variant KeyValue() const;
    // Chooses the item of the key as the user would (Null: no choice).
    void ChooseKey(const Variant &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showPopup() override;

private:
    void UpdateState() override;
    void ReadList();
    void ShowField();
    void ShowKey(const Variant &key);
    int IndexOfKey(const Variant &key) const;
    void UserChose(int index);
    void DropDownColumnsFill(::DataSet &list, int recNo, int row);

    QPointer<::DataSource> m_listSource;
    QList<QMetaObject::Connection> m_listConnections;
    QString m_keyField;
    QString m_listField;
    QString m_nullItemText;
    QList<DropDownColumn> m_dropDownColumns;
    std::vector<Variant> m_keys;
    int m_dropDownBoxWidth = 0;
    bool m_showing = false;
};
