/*
 * Implements the numeric edit in two layers. TPmNumEditRules holds the format, precision, length
 * and sign settings and does every text step on a plain TPmEditText: keystroke filtering, paste
 * checks and text-to-number conversion. TCustomPmNumEdit, a QLineEdit, routes keys, committed
 * input-method text, paste actions and middle-click selection through those rules, then writes the
 * resulting text and caret back. Focus in shows the bare number selected, and focus out rewrites
 * it in the display format. Every text change rereads the value and fires OnValueChanged only when
 * it differs from the last one reported.
 */
#include "Ui/Controls/PmNmEd.h"

#include "CoreGui/PmDialogs.h"
#include "DbWidgets/DbControlSupport.h"
#include "Rtl/FormatUtils.h"
#include "Rtl/SysUtils.h"
#include "Ui/PmUiTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Typing, reading text back and refusal checks all use this one character as the decimal
// separator.
constexpr QChar Separator = FormatSettings::DecimalSeparator;

bool IsSign(QChar c)
{
    return c == u'-' || c == u'+';
}

// The text without every part quoted by the character, quotes included.
QString WithoutQuoted(const QString &text, QChar quote)
{
    QString result;
    bool quoted = false;
    for (const QChar c : text) {
        // A doubled quote toggles twice, so only the quotes drop out; an unmatched quote drops
        // everything after it.
        if (c == quote)
            quoted = !quoted;
        else if (!quoted)
            result += c;
    }
    return result;
}

QString WithoutLiterals(const QString &format)
{
    QString s = WithoutQuoted(WithoutQuoted(format, u'\''), u'"');
    s.remove(u' ');
    return s;
}

// Both '#' and '0' count as a digit place, e.g. "#,##0" has 4.
int CountDigitPlaces(QStringView pattern)
{
    return int(pattern.count(u'#') + pattern.count(u'0'));
}

// Order is kept; every character not in allowed is dropped.
QString KeepOnly(const QString &text, const QString &allowed)
{
    QString result;
    for (const QChar c : text) {
        if (allowed.contains(c))
            result += c;
    }
    return result;
}

// The caption of the program's main window, the application's name without one.
QString MainFormCaption()
{
    // The first top-level QMainWindow found gives the caption.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window))
            return window->windowTitle();
    }
    return QApplication::applicationDisplayName();
}

void ShowError(QWidget *parent, const QString &message, const QString &caption)
{
    QMessageBox box(parent);
    PrepareMessageBox(box, message, mtError, QMessageBox::Ok);
    // An empty caption keeps the title that PrepareMessageBox set.
    if (!caption.isEmpty())
        box.setWindowTitle(caption);
    box.exec();
}

// The window was deactivated or a popup opened: the user has not entered or
// left the edit.
bool WindowSwitchOnly(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

Qt::Alignment QtAlignment(TAlignment alignment)
{
    // Anything other than right or centre, taLeftJustify included, maps to left; every case is
    // vertically centred.
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

void TPmNumEditRules::SetDisplayFormat(const QString &format)
{
    // The exponent check runs on the format without literals and uppercased, so a quoted "E+"
    // passes while 0.0e+00 is refused before anything is stored.
    const QString bare = WithoutLiterals(format).toUpper();
    if (bare.contains(QLatin1String("E+")) || bare.contains(QLatin1String("E-")))
        throw EBadDisplayFormat(PmUiTexts::SBadDisplayFormat);
    m_displayFormat = format;
    if (m_paramInDisplayFormat)
        DeriveFromDisplayFormat();
}

void TPmNumEditRules::SetParamInDisplayFormat(bool value)
{
    // Switching on re-derives at once from the current format; switching off keeps the derived
    // values.
    m_paramInDisplayFormat = value;
    if (value)
        DeriveFromDisplayFormat();
}

QString TPmNumEditRules::SetPrecision(int value)
{
    // With ParamInDisplayFormat the argument is ignored and the format-derived values are
    // restored.
    if (m_paramInDisplayFormat) {
        DeriveFromDisplayFormat();
        return {};
    }
    // Clamped to 0..15 first, the value must then stay below a set MaxLength; e.g. MaxLength 5
    // refuses precision 5 or more.
    value = qBound(0, value, MaxPrecision);
    if (value >= m_maxLength && m_maxLength >= 1)
        return PmUiTexts::SPrecisionTooLarge;
    m_precision = value;
    return {};
}

QString TPmNumEditRules::SetMaxLength(int value)
{
    if (m_paramInDisplayFormat) {
        DeriveFromDisplayFormat();
        return {};
    }
    // At least one integer digit must remain after the decimals, separator and sign; e.g.
    // precision 2 and signed take 4 places, so 4 or less is refused. While the current length is
    // unlimited, any value is taken.
    if (value - SeparatorAndSign() - m_precision <= 0 && m_maxLength > 0)
        return PmUiTexts::SMaxLengthTooSmall.arg(m_precision + SeparatorAndSign());
    m_maxLength = value;
    return {};
}

int TPmNumEditRules::NumberLength() const
{
    // E.g. MaxLength 8, precision 2, signed: 8 - 2 - 2 = 4. Without a limit the result is zero or
    // negative.
    return m_maxLength - m_precision - SeparatorAndSign();
}

int TPmNumEditRules::SeparatorAndSign() const
{
    return (m_precision > 0 ? 1 : 0) + (m_signedNumber ? 1 : 0);
}

void TPmNumEditRules::DeriveFromDisplayFormat()
{
    // Only the positive section before the first ';' counts. For "#,##0.00" the point is at 5,
    // "#,##0" gives 4 places and ".00" gives 2, so precision is 2 and MaxLength is 4 + 2 + 1 = 7,
    // with no place for a sign.
    const QString positive = WithoutLiterals(m_displayFormat.section(u';', 0, 0));
    const qsizetype point = positive.indexOf(u'.');
    const QStringView integerPattern = QStringView(positive).left(point < 0 ? positive.size() : point);
    const QStringView fractionPattern = point < 0 ? QStringView() : QStringView(positive).mid(point);
    m_precision = qMin(CountDigitPlaces(fractionPattern), MaxPrecision);
    m_maxLength = CountDigitPlaces(integerPattern) + m_precision + (m_precision > 0 ? 1 : 0);
}

QString TPmNumEditRules::ValidChars() const
{
    QString chars = QStringLiteral("0123456789");
    if (m_precision > 0)
        chars += Separator;
    if (m_signedNumber)
        chars += QStringLiteral("-+");
    return chars;
}

double TPmNumEditRules::ValueOfText(const QString &text) const
{
    double value = 0;
    // The separator is kept even when Precision is 0, so "12,7" parses as 12.7 and is then
    // truncated to 12. Text that does not parse gives 0.
    if (!TryStrToFloat(KeepOnly(text, ValidChars() + Separator), value))
        return 0;
    return m_precision == 0 ? std::trunc(value) : value;
}

QString TPmNumEditRules::TextOfValue(double value) const
{
    return FormatFloat(m_displayFormat, value);
}

QString TPmNumEditRules::FocusText(double value) const
{
    // Everything outside ValidChars in the formatted text, such as literal text, is dropped.
    return KeepOnly(TextOfValue(value), ValidChars());
}

// The keypad's decimal key types a point or a comma, as the keyboard's
// layout has it.
QChar TPmNumEditRules::TypedChar(QChar key) const
{
    return key == u'.' && m_precision > 0 ? Separator : key;
}

bool TPmNumEditRules::TypeChar(TPmEditText &edit, QChar typed) const
{
    const QChar key = TypedChar(typed);
    // The key is checked before the selection is deleted, so a refused key leaves the selection in
    // place; an accepted one replaces it.
    if (!ValidChars().contains(key))
        return false;
    edit.Text.remove(edit.SelStart, edit.SelLength);
    edit.SelLength = 0;
    // A sign always goes to the front and replaces any sign there; a second separator is refused.
    if (IsSign(key)) {
        InsertSign(edit, key);
        return true;
    }
    if (key == Separator) {
        if (edit.Text.contains(Separator))
            return false;
        Insert(edit, key);
        return true;
    }
    return TypeDigit(edit, key);
}

bool TPmNumEditRules::TypeDigit(TPmEditText &edit, QChar digit) const
{
    const int caret = edit.SelStart;
    const int separatorIndex = int(edit.Text.indexOf(Separator));
    const bool hasSeparator = separatorIndex >= 0;
    const int integerLength = hasSeparator ? separatorIndex : int(edit.Text.size());
    const int numberLength = NumberLength();
    // With the integer part full and a separator present, a digit at or before the separator is
    // refused; e.g. NumberLength 3 with "123,4" and caret at 2.
    if (integerLength == numberLength && caret <= numberLength && hasSeparator)
        return false;
    const bool signFirst = !edit.Text.isEmpty() && IsSign(edit.Text.front());
    // The fall-through needs the caret exactly at NumberLength, no separator and no leading sign;
    // e.g. precision 2, MaxLength 6, unsigned gives NumberLength 3, so typing 4 into "123" with
    // caret 3 gives "123,4".
    if (caret != numberLength || caret == m_maxLength - (m_signedNumber ? 1 : 0) || hasSeparator || signFirst) {
        // Before the separator, or without one, the digit goes in at once; after it, the digit is
        // refused once Precision decimals exist, e.g. "12,34" with precision 2.
        if (!hasSeparator || caret <= separatorIndex) {
            Insert(edit, digit);
            return true;
        }
        const int decimals = int(edit.Text.size()) - separatorIndex - 1;
        if (decimals >= m_precision)
            return false;
        Insert(edit, digit);
        return true;
    }
    // The caret stands right after the last integer place: the separator
    // comes first, so that the digit becomes the first decimal.
    TypeChar(edit, Separator);
    Insert(edit, digit);
    return true;
}

bool TPmNumEditRules::Insert(TPmEditText &edit, QChar key) const
{
    // At MaxLength the character is dropped and false returned; TypeChar and TypeDigit still
    // return true, so the limit stays silent. A MaxLength of 0 or less never limits.
    if (m_maxLength > 0 && edit.Text.size() >= m_maxLength)
        return false;
    edit.Text.insert(edit.SelStart, key);
    ++edit.SelStart;
    return true;
}

void TPmNumEditRules::InsertSign(TPmEditText &edit, QChar sign) const
{
    // The caret keeps its place among the digits: "12" with caret 2 plus "-" gives "-12" with
    // caret 3; "-12" plus "+" removes one sign and inserts one, so the caret stays at 3.
    int caret = edit.SelStart;
    const bool replacing = !edit.Text.isEmpty() && IsSign(edit.Text.front());
    if (replacing)
        edit.Text.remove(0, 1);
    edit.SelStart = 0;
    const bool inserted = Insert(edit, sign);
    if (inserted != replacing)
        caret += inserted ? 1 : -1;
    edit.SelStart = qBound(0, caret, int(edit.Text.size()));
}

QString TPmNumEditRules::Refusal(QChar typed) const
{
    const QChar key = TypedChar(typed);
    // The message names the tightest rule: whole numbers when Precision is 0, else the
    // integer-digit limit and decimals when NumberLength is positive, else decimals only.
    if (m_precision == 0)
        return PmUiTexts::SNumEditWholeNumber.arg(key);
    if (NumberLength() > 0)
        return PmUiTexts::SNumEditNumberLength.arg(key).arg(NumberLength()).arg(m_precision);
    return PmUiTexts::SNumEditNumber.arg(key).arg(m_precision);
}

TPmNumEditRules::TPasteCheck TPmNumEditRules::CheckPaste(const QString &text, double &value) const
{
    double pasted = 0;
    // The whole text must parse, without the filtering that typing gets.
    if (!TryStrToFloat(text, pasted))
        return TPasteCheck::BadFormat;
    // With a set MaxLength, the magnitude may be at most NumberLength nines, e.g. 9999 for 4. The
    // size check comes first, so a too-large negative value reports TooLarge.
    const double largest = std::pow(10.0, NumberLength()) - 1;
    if (m_maxLength > 0 && std::fabs(pasted) > largest)
        return TPasteCheck::TooLarge;
    if (pasted < 0 && !m_signedNumber)
        return TPasteCheck::Negative;
    value = pasted;
    return TPasteCheck::Accepted;
}

int TPmNumEditGetInteger::GetValue()
{
    // Reads through a QPointer, so once the edit is destroyed it returns 0.
    return m_edit ? m_edit->AsInteger() : 0;
}

TCustomPmNumEdit::TCustomPmNumEdit(QWidget *parent)
    : QLineEdit(QStringLiteral("0"), parent)
{
    // The text starts as "0" and drops are off; each text change runs TextChanged.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &TCustomPmNumEdit::TextChanged);
}

void TCustomPmNumEdit::SetValue(double value)
{
    // Setting the text runs TextChanged and may fire OnValueChanged.
    setText(m_rules.TextOfValue(value));
}

void TCustomPmNumEdit::SetDisplayFormat(const QString &format)
{
    m_rules.SetDisplayFormat(format);
    // The current text is reread under the new rules and rewritten in the new format; a refused
    // format throws before the text is touched.
    SetValue(Value());
}

void TCustomPmNumEdit::SetParamInDisplayFormat(bool value)
{
    m_rules.SetParamInDisplayFormat(value);
}

void TCustomPmNumEdit::SetPrecision(int value)
{
    ReportRefusal(m_rules.SetPrecision(value));
}

void TCustomPmNumEdit::SetMaxLength(int value)
{
    ReportRefusal(m_rules.SetMaxLength(value));
}

void TCustomPmNumEdit::ReportRefusal(const QString &message)
{
    // An empty message means the setting was taken or ignored, so nothing is shown.
    if (!message.isEmpty())
        ShowError(this, message, MainFormCaption());
}

void TCustomPmNumEdit::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    setAlignment(QtAlignment(alignment));
}

int TCustomPmNumEdit::AsInteger() const
{
    // Clamping before the cast keeps a value such as 1e12 from overflowing int; it becomes
    // INT_MAX.
    return int(qBound(double(INT_MIN), std::trunc(Value()), double(INT_MAX)));
}

IntfPtr<IPmGetInteger> TCustomPmNumEdit::AsGetInteger()
{
    // Made once and kept, so every call returns the same object.
    if (!m_getInteger)
        m_getInteger = new TPmNumEditGetInteger(this);
    return m_getInteger;
}

void TCustomPmNumEdit::Clear()
{
    clear();
    // Setting the flag after clear() keeps it set whatever TextChanged did.
    m_isClear = true;
}

void TCustomPmNumEdit::PasteFromClipboard()
{
    Paste(QApplication::clipboard()->text());
}

void TCustomPmNumEdit::Paste(const QString &clipboardText)
{
    // A read-only edit or empty clipboard is ignored silently; an accepted number replaces the
    // whole text through SetValue, whatever the selection.
    if (isReadOnly() || clipboardText.isEmpty())
        return;
    double value = 0;
    switch (m_rules.CheckPaste(clipboardText, value)) {
    case TPmNumEditRules::TPasteCheck::Accepted:
        SetValue(value);
        break;
    case TPmNumEditRules::TPasteCheck::BadFormat:
        MessageDlg(PmUiTexts::SClipboardValueBadFormat, mtError, QMessageBox::Ok, this);
        break;
    case TPmNumEditRules::TPasteCheck::TooLarge:
        MessageDlg(PmUiTexts::SClipboardValueTooLarge, mtError, QMessageBox::Ok, this);
        break;
    case TPmNumEditRules::TPasteCheck::Negative:
        MessageDlg(PmUiTexts::SClipboardValueNegative, mtError, QMessageBox::Ok, this);
        break;
    }
}

void TCustomPmNumEdit::TypeChar(QChar key)
{
    // The rules work on a copy; without a selection the caret is SelStart and the length 0. A
    // refusal leaves the text unchanged and shows the reason below the caret.
    TPmEditText edit{text(), cursorPosition(), 0};
    if (hasSelectedText()) {
        edit.SelStart = selectionStart();
        edit.SelLength = int(selectedText().size());
    }
    if (!m_rules.TypeChar(edit, key)) {
        DbControl::ShowKeyRefusal(*this, mapToGlobal(cursorRect().bottomLeft()), m_rules.Refusal(key));
        return;
    }
    setText(edit.Text);
    setCursorPosition(edit.SelStart);
}

void TCustomPmNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Paste is caught first so the shortcut goes through CheckPaste rather than QLineEdit's own
    // paste.
    if (event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Only a single printable character without Ctrl, Alt or Meta is filtered; keys such as
    // Backspace and arrows go to QLineEdit unchanged, as does everything when read-only.
    const bool plainCharacter = typed.size() == 1 && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plainCharacter || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    TypeChar(typed.front());
    event->accept();
}

void TCustomPmNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Committed text passes the filter one character at a time; the event is always accepted, so
    // read-only input is swallowed.
    if (!isReadOnly()) {
        for (const QChar c : event->commitString())
            TypeChar(c);
    }
    event->accept();
}

void TCustomPmNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard paste action is rewired to PasteFromClipboard, so pasting from the menu gets
    // the same checks; the menu is freed when exec returns.
    if (QAction *paste = DbControl::LinePasteAction(*menu)) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &TCustomPmNumEdit::PasteFromClipboard);
    }
    menu->exec(event->globalPos());
}

void TCustomPmNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QApplication::clipboard();
    // Where a selection clipboard exists, a middle click pastes it through the same checks instead
    // of QLineEdit's insertion.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        Paste(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TCustomPmNumEdit::focusInEvent(QFocusEvent *event)
{
    // Switching windows or opening a popup keeps the shown text; a real entry replaces it with the
    // bare number and selects all after the base handler has run.
    if (WindowSwitchOnly(event)) {
        QLineEdit::focusInEvent(event);
        return;
    }
    setText(m_rules.FocusText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TCustomPmNumEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first; on a real exit the text is reread and rewritten in the display
    // format.
    QLineEdit::focusOutEvent(event);
    if (WindowSwitchOnly(event))
        return;
    SetValue(Value());
    update();
}

void TCustomPmNumEdit::TextChanged()
{
    // m_isClear follows every text change, but the callback fires only on a new value: "12" to
    // "12,0" changes the text but not the value. m_lastValue is updated before the callback runs.
    m_isClear = text().isEmpty();
    const double value = Value();
    if (value == m_lastValue)
        return;
    const double oldValue = std::exchange(m_lastValue, value);
    if (OnValueChanged)
        OnValueChanged(this, oldValue, value);
}
