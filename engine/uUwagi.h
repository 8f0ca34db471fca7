#pragma once

#include "Rtl/Interfaces.h"
#include "Rtl/Persistent.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

// The action behind a remark, performed when the user activates the remark
// in the remarks window. Implemented by the remark handlers.
class IFRQ_UwagiObsluga : public virtual IInterface
{
public:
    virtual void Wykonaj() = 0;
};
Q_DECLARE_INTERFACE(IFRQ_UwagiObsluga, "{5CB7DCB6-1F63-4859-B51C-E5231B0F90B9}")
Q_DECLARE_METATYPE(IntfPtr<IFRQ_UwagiObsluga>)

namespace Uwagi {
Q_NAMESPACE

// Hint, warning, critical error.
enum TUwagiTypy { utPodpowiedz, utOstrzezenie, utBladKrytyczny };
Q_ENUM_NS(TUwagiTypy)

} // namespace Uwagi

using Uwagi::TUwagiTypy;
using enum Uwagi::TUwagiTypy;

// One observation about one position: its code (a constant name or a GUID
// text, by which remarks are found), the text shown, its type and highlight,
// an optional action, and the id of the position it belongs to. The remark
// keeps its action alive.
class TUwagiLista;

class TUwaga : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
    Q_PROPERTY(IntfPtr<IFRQ_UwagiObsluga> Obsluga READ Obsluga WRITE SetObsluga)
    Q_PROPERTY(QString Tresc READ Tresc WRITE SetTresc)
    Q_PROPERTY(Uwagi::TUwagiTypy Typ READ Typ WRITE SetTyp)
    Q_PROPERTY(bool Wyrozniona READ Wyrozniona WRITE SetWyrozniona)

public:
    TUwaga() = default;

    const QString &Id() const { return m_id; }
    // A list holding the remark is told, for it counts its remarks by id.
    void SetId(const QString &value);
    const QString &Kod() const { return m_kod; }
    void SetKod(const QString &value) { m_kod = value; }
    const IntfPtr<IFRQ_UwagiObsluga> &Obsluga() const { return m_obsluga; }
    void SetObsluga(const IntfPtr<IFRQ_UwagiObsluga> &value) { m_obsluga = value; }
    const QString &Tresc() const { return m_tresc; }
    void SetTresc(const QString &value) { m_tresc = value; }
    TUwagiTypy Typ() const { return m_typ; }
    void SetTyp(TUwagiTypy value) { m_typ = value; }
    bool Wyrozniona() const { return m_wyrozniona; }
    void SetWyrozniona(bool value) { m_wyrozniona = value; }

private:
    QString m_kod;
    IntfPtr<IFRQ_UwagiObsluga> m_obsluga;
    QString m_tresc;
    TUwagiTypy m_typ = utPodpowiedz;
    bool m_wyrozniona = false;
    QString m_id;
    // The list that owns the remark, if any, and the remark's place in it.
    TUwagiLista *m_lista = nullptr;
    int m_miejsce = -1;

    friend class TUwagiLista;
};

// An owning list of remarks: a remark deleted from it is freed. The
// remarks of each position are also held by the position's id, so that the
// work on one position's remarks does not walk the remarks of the others.
class TUwagiLista
{
public:
    TUwagiLista() = default;
    // Its remarks point back at it.
    TUwagiLista(const TUwagiLista &) = delete;
    TUwagiLista &operator=(const TUwagiLista &) = delete;

    int Count() const { return int(m_items.size()) - m_usuniete; }
    // Raises EListError outside 0..Count-1.
    TUwaga *Items(int index) const;
    // Frees the remark at the index and puts the given one there.
    void SetItems(int index, std::unique_ptr<TUwaga> uwaga);
    int Add(std::unique_ptr<TUwaga> uwaga);
    // Before the remark at the index; at Count it appends.
    void Insert(int index, std::unique_ptr<TUwaga> uwaga);
    void Delete(int index);
    void Clear();

    int CountOfId(const QString &AId) const;
    // The remarks of the position in list order; null without any.
    const std::vector<TUwaga *> *OfId(const QString &AId) const;
    // The first remark of the position with the code, or null.
    TUwaga *FindOfId(const QString &AId, const QString &AKod) const;
    // Deletes every remark of the position; the others keep their order.
    void DeleteOfId(const QString &AId);
    // The remarks the list's own walks have passed so far (closing gaps,
    // renumbering places, a position's remarks): the work on one position's
    // remarks, which the remarks of the others must not add to.
    qint64 Odwiedzone() const { return m_odwiedzone; }

private:
    int CheckedIndex(int index, int last) const;
    // Takes the remark in at its place, or lets it go.
    void Adopt(TUwaga &uwaga, int miejsce);
    void Release(const TUwaga &uwaga);
    // Closes the gaps deleted remarks left; the places are the indexes again.
    void Scal() const;
    void MiejscaOd(int index) const;

    // A deleted remark of a position leaves a gap until the list is read by
    // index or the gaps make up half of it.
    mutable std::vector<std::unique_ptr<TUwaga>> m_items;
    mutable int m_usuniete = 0;
    QHash<QString, std::vector<TUwaga *>> m_ofId;
    mutable qint64 m_odwiedzone = 0;

    friend class TUwaga;
};

class IUwagiEnumerator : public virtual IInterface
{
public:
    virtual bool MoveNext() = 0;
    virtual TUwaga *GetCurrent() = 0;
    TUwaga *Current() { return GetCurrent(); }
};
Q_DECLARE_INTERFACE(IUwagiEnumerator, "{BF825E6C-DA10-4BB6-A89C-D54E4CB4264F}")

// Walks the remarks of one position (every remark when the id is empty).
class TUwagiEnumerator : public TInterfacedObject, public IUwagiEnumerator
{
    Q_OBJECT
    Q_INTERFACES(IUwagiEnumerator)

public:
    // Positioned before the first remark.
    TUwagiEnumerator(const TUwagiLista *AUwagi, const QString &AId);

    bool MoveNext() override;
    TUwaga *GetCurrent() override;

private:
    QString m_id;
    int m_index = -1;
    const TUwagiLista *m_uwagi;
};

class IUwagiEnumeratorFactory : public virtual IInterface
{
public:
    virtual IntfPtr<IUwagiEnumerator> GetEnumerator() = 0;
    virtual void SetEnumerator(const IntfPtr<IUwagiEnumerator> &AEnumerator) = 0;
};
Q_DECLARE_INTERFACE(IUwagiEnumeratorFactory, "{3EDDF814-C65B-4605-A891-B32149E04283}")

// Hands out the enumerator it was given, so that a store's remarks can be
// walked with a range-based for over the factory.
class TUwagiEnumeratorFactory : public TInterfacedObject, public IUwagiEnumeratorFactory
{
    Q_OBJECT
    Q_INTERFACES(IUwagiEnumeratorFactory)

public:
    IntfPtr<IUwagiEnumerator> GetEnumerator() override { return m_enumerator; }
    void SetEnumerator(const IntfPtr<IUwagiEnumerator> &AEnumerator) override { m_enumerator = AEnumerator; }

private:
    IntfPtr<IUwagiEnumerator> m_enumerator;
};

// for (TUwaga *uwaga : factory) ... runs the factory's enumerator.
class TUwagiIterator
{
public:
    explicit TUwagiIterator(IntfPtr<IUwagiEnumerator> enumerator = nullptr);

    TUwaga *operator*() const { return m_enumerator->GetCurrent(); }
    TUwagiIterator &operator++();
    bool operator==(const TUwagiIterator &other) const { return m_atEnd == other.m_atEnd; }

private:
    IntfPtr<IUwagiEnumerator> m_enumerator;
    bool m_atEnd = true;
};

TUwagiIterator begin(const IntfPtr<IUwagiEnumeratorFactory> &factory);
TUwagiIterator end(const IntfPtr<IUwagiEnumeratorFactory> &factory);
