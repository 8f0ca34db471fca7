#pragma once

#include "Db/DbTypes.h"
#include "Rtl/Currency.h"
#include "Rtl/Exceptions.h"
#include "Rtl/Interfaces.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>

PM_DECLARE_EXCEPTION(EBadDisplayFormat, Exception);

// A whole number read on demand from the object that holds it.
class IPmGetInteger : public virtual IInterface
{
public:
    virtual int GetValue() = 0;
};
Q_DECLARE_INTERFACE(IPmGetInteger, "{8C1E2A57-3F4B-4D6E-9A0C-7B5D2E1F4A63}")

// An edit's text and selection as the numeric rules see them.
struct TPmEditText
{
    QString Text;
    int SelStart = 0; // the caret when nothing is selected
    int SelLength = 0;
};

// The rules of the numeric edit, without a window: its settings, the
// keystroke filter and the conversions between text and number. Numbers are
// written with the runtime's FormatFloat and read with StrToFloat, so the
// decimal separator is always ",".
class TPmNumEditRules
{
public:
    // Why a pasted text is refused.
    enum class TPasteCheck { Accepted, BadFormat, TooLarge, Negative };

    static constexpr int MaxPrecision = 15;

    QString DisplayFormat() const { return m_displayFormat; }
    // Raises EBadDisplayFormat for scientific notation, keeping the old
    // format; derives Precision and MaxLength when ParamInDisplayFormat.
    void SetDisplayFormat(const QString &format);
    bool ParamInDisplayFormat() const { return m_paramInDisplayFormat; }
    void SetParamInDisplayFormat(bool value);
    int Precision() const { return m_precision; }
    // The refusal text when the value is refused (and Precision stays),
    // empty when taken or ignored (with ParamInDisplayFormat).
    QString SetPrecision(int value);
    int MaxLength() const { return m_maxLength; }
    // As SetPrecision; a length of 0 or less means no limit.
    QString SetMaxLength(int value);
    bool SignedNumber() const { return m_signedNumber; }
    void SetSignedNumber(bool value) { m_signedNumber = value; }
    // The digits allowed before the separator.
    int NumberLength() const;

    // Digits, the separator when Precision > 0, the signs when SignedNumber.
    QString ValidChars() const;
    // The number in a text (its other characters ignored); 0 when there is
    // none; whole when Precision is 0.
    double ValueOfText(const QString &text) const;
    // The text of a number in the display format.
    QString TextOfValue(double value) const;
    // The bare number shown while the edit has the focus.
    QString FocusText(double value) const;

    // Types a character into the edit as the filter allows it: false when
    // the character is refused (the edit says why). A "." stands for the
    // separator when Precision > 0. The length limit applies to what
    // passes, silently.
    bool TypeChar(TPmEditText &edit, QChar typed) const;
    // Why a character was refused, in the user's words.
    QString Refusal(QChar typed) const;
    // A pasted text: accepted with its number, or why not.
    TPasteCheck CheckPaste(const QString &text, double &value) const;

private:
    QChar TypedChar(QChar typed) const;
    void DeriveFromDisplayFormat();
    int SeparatorAndSign() const;
    bool Insert(TPmEditText &edit, QChar key) const;
    void InsertSign(TPmEditText &edit, QChar sign) const;
    bool TypeDigit(TPmEditText &edit, QChar digit) const;

    QString m_displayFormat;
    bool m_paramInDisplayFormat = false;
    int m_precision = 0;
    int m_maxLength = 0;
    bool m_signedNumber = false;
};

class TCustomPmNumEdit;

// The edit's AsInteger for as long as the edit lives, 0 afterwards.
class TPmNumEditGetInteger : public TInterfacedObject, public IPmGetInteger
{
    Q_OBJECT
    Q_INTERFACES(IPmGetInteger)

public:
    explicit TPmNumEditGetInteger(TCustomPmNumEdit *edit) : m_edit(edit) {}

    int GetValue() override;

private:
    QPointer<TCustomPmNumEdit> m_edit;
};

// A single-line edit for numbers: the bare number while it has the focus,
// the number in its display format otherwise; typing is filtered so that
// the text stays a number of the allowed length and decimals, and pasting
// takes only numbers that fit.
class TCustomPmNumEdit : public QLineEdit
{
    Q_OBJECT

public:
    using TOnValueChanged = std::function<void(QObject *sender, double oldValue, double newValue)>;

    explicit TCustomPmNumEdit(QWidget *parent = nullptr);

    double Value() const { return m_rules.ValueOfText(text()); }
    void SetValue(double value);
    QString DisplayFormat() const { return m_rules.DisplayFormat(); }
    void SetDisplayFormat(const QString &format);
    bool ParamInDisplayFormat() const { return m_rules.ParamInDisplayFormat(); }
    void SetParamInDisplayFormat(bool value);
    int Precision() const { return m_rules.Precision(); }
    // A refused value is reported in a message box and Precision stays.
    void SetPrecision(int value);
    int MaxLength() const { return m_rules.MaxLength(); }
    // A refused value is reported in a message box and MaxLength stays.
    void SetMaxLength(int value);
    bool SignedNumber() const { return m_rules.SignedNumber(); }
    void SetSignedNumber(bool value) { m_rules.SetSignedNumber(value); }
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    int NumberLength() const { return m_rules.NumberLength(); }

    // Value truncated toward zero (held within the integer range).
    int AsInteger() const;
    // Value as money, rounded to four decimals.
    Currency AsCurrency() const { return Currency::FromDouble(Value()); }
    IntfPtr<IPmGetInteger> AsGetInteger();
    bool IsClear() const { return m_isClear; }
    void Clear();

    // Pastes the clipboard's number over the whole text, or tells why not.
    void PasteFromClipboard();

    // Fired when the number differs from the one reported last.
    TOnValueChanged OnValueChanged;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void ReportRefusal(const QString &message);
    void TypeChar(QChar key);
    void Paste(const QString &clipboardText);
    void TextChanged();

    TPmNumEditRules m_rules;
    IntfPtr<IPmGetInteger> m_getInteger;
    TAlignment m_alignment = taLeftJustify;
    bool m_isClear = false;
    double m_lastValue = 0;
};

// The numeric edit with its settings published.
class TPmNumEdit : public TCustomPmNumEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(bool ParamInDisplayFormat READ ParamInDisplayFormat WRITE SetParamInDisplayFormat)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool SignedNumber READ SignedNumber WRITE SetSignedNumber)
    Q_PROPERTY(DbEnum::TAlignment Alignment READ Alignment WRITE SetAlignment)

public:
    explicit TPmNumEdit(QWidget *parent = nullptr) : TCustomPmNumEdit(parent) {}
};
