#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What an editor of a grid's row is: read-only text, or a text with buttons
// (one of them the default, which the click key presses too). A row takes a
// copy of its repository item's properties, and whoever acts on the row's
// buttons hooks ButtonClick of that copy.
class TEditProperties : public QObject
{
    Q_OBJECT

public:
    enum TKind { ekText, ekButtonEdit };

    explicit TEditProperties(TKind AKind, QObject *parent = nullptr) : QObject(parent), m_kind(AKind) {}

    TKind Kind() const { return m_kind; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool AValue) { m_readOnly = AValue; }
    const QStringList &Buttons() const { return m_buttons; }
    void AddButton(const QString &ACaption, bool ADefault);
    // -1 without buttons.
    int DefaultButton() const { return m_defaultButton; }
    const QKeySequence &ClickKey() const { return m_clickKey; }
    void SetClickKey(const QKeySequence &AValue) { m_clickKey = AValue; }

    // The same settings for one row, without the hooks of these.
    TEditProperties *Clone(QObject *AParent) const;
    // A button of the row pressed.
    void Click(int AButton) { Q_EMIT ButtonClick(AButton); }

Q_SIGNALS:
    void ButtonClick(int AButton);

private:
    TKind m_kind;
    bool m_readOnly = false;
    QStringList m_buttons;
    int m_defaultButton = -1;
    QKeySequence m_clickKey;
};

// The editors the rows of a grid may take, by name; the repository owns them.
class TEditRepository : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The new item's properties, named AName.
    TEditProperties *Add(const QString &AName, TEditProperties::TKind AKind);
    // nullptr when there is no item of the name.
    TEditProperties *ItemByName(const QString &AName) const;
    QStringList Names() const;

private:
    QList<TEditProperties *> m_items;
};
