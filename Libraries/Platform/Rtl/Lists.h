#pragma once

#include "Rtl/Object.h"
#include "Rtl/Persistent.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// An ordered list of objects. It owns nothing itself: descendants that do
// free the items in Notify. Indices out of bounds raise EListError "List
// index out of bounds (%d)".
class TList : public TObject
{
public:
    using TCompare = std::function<int(TObject *, TObject *)>;

    TList() = default;
    TList(const TList &) = delete;
    TList &operator=(const TList &) = delete;

    int Count() const { return int(m_items.size()); }
    TObject *Items(int index) const;
    // Replaces an item: the old one is deleted, the new one added.
    virtual void SetItems(int index, TObject *item);
    int Add(TObject *item);
    void Insert(int index, TObject *item);
    virtual void Delete(int index);
    // Deletes the first occurrence; returns its index, -1 when absent.
    int Remove(TObject *item);
    // Takes the first occurrence out without deleting it; nullptr when absent.
    TObject *Extract(TObject *item);
    // Deletes the items from the last to the first.
    virtual void Clear();
    virtual void Exchange(int index1, int index2);
    virtual void Move(int curIndex, int newIndex);
    // Drops the nil items.
    virtual void Pack();
    // Orders the items by the comparison (negative, 0, positive); equal items keep their order.
    virtual void Sort(const TCompare &compare);
    int IndexOf(const TObject *item) const;
    TObject *First() const { return Items(0); }
    TObject *Last() const { return Items(Count() - 1); }

    QList<TObject *>::const_iterator begin() const { return m_items.cbegin(); }
    QList<TObject *>::const_iterator end() const { return m_items.cend(); }

protected:
    virtual void Notify(TObject *item, TListNotification action);
    void CheckIndex(int index) const;

private:
    QList<TObject *> m_items;
};

// A list of texts, each with an associated object that the list does not
// own. Texts compare ignoring case unless CaseSensitive is set; an entry
// "name=value" has a name and a value.
class TStringList : public TPersistent
{
    Q_OBJECT

public:
    TStringList() = default;

    int Count() const { return int(m_items.size()); }
    QString Strings(int index) const;
    void SetStrings(int index, const QString &text);
    TObject *Objects(int index) const;
    void SetObjects(int index, TObject *object);
    int Add(const QString &text) { return AddObject(text, nullptr); }
    int AddObject(const QString &text, TObject *object);
    void Insert(int index, const QString &text) { InsertObject(index, text, nullptr); }
    void InsertObject(int index, const QString &text, TObject *object);
    virtual void Delete(int index);
    virtual void Clear();
    void AddStrings(const TStringList *strings);
    QStringList ToStringList() const;

    int IndexOf(const QString &text) const;
    int IndexOfName(const QString &name) const;
    // The text before the first separator; empty for an entry without one.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(const QString &name) const;
    // Sets the value of the entry with the name (appending one when none);
    // an empty value deletes the entry.
    void SetValues(const QString &name, const QString &value);
    QChar NameValueSeparator() const { return m_separator; }
    void SetNameValueSeparator(QChar separator) { m_separator = separator; }

    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool value) { m_caseSensitive = value; }
    // Negative, 0 or positive by the list's comparison.
    int CompareStrings(const QString &a, const QString &b) const;

    // Between BeginUpdate and EndUpdate the events stay silent; leaving the
    // outermost update fires OnChange.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }
    const TNotifyEvent &OnChange() const { return m_onChange; }
    void SetOnChange(const TNotifyEvent &handler) { m_onChange = handler; }
    const TNotifyEvent &OnChanging() const { return m_onChanging; }
    void SetOnChanging(const TNotifyEvent &handler) { m_onChanging = handler; }

    // From another string list: its texts and objects replace this list's.
    void Assign(const TPersistent *source) override;

protected:
    // Before and after every change; fire the events outside updates.
    virtual void Changing();
    virtual void Changed();
    void CheckIndex(int index) const;
    // Takes an entry's object out, leaving nil, without events.
    TObject *TakeObject(int index) { return std::exchange(m_items[index].Object, nullptr); }

private:
    struct TEntry
    {
        QString Text;
        TObject *Object = nullptr;
    };

    QList<TEntry> m_items;
    QChar m_separator = QLatin1Char('=');
    bool m_caseSensitive = false;
    int m_updateCount = 0;
    TNotifyEvent m_onChange;
    TNotifyEvent m_onChanging;
};
