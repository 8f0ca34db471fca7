#pragma once

// The engine's object interface as the access layer's classes use it; not
// meant for code outside this library.

#include "Firebird/FbError.h"

#include <firebird/Interface.h>

namespace Fb {
class CharSetCodec;
}

#include <cerrno>
#include <memory>
#include <utility>

namespace Fb::Api {

// The client library's entry point; the first call prepares the process
// environment (Environment::EnsurePrepared) before the library reads it.
Firebird::IMaster *Master();
Firebird::IUtil *Util();

// The client library takes SIGINT and SIGTERM on its first entry into the
// dispatcher (an attach or a create) and answers them by shutting every
// connection down while the process runs on, half alive. Held around that
// entry, this puts back how the process handled them before.
class ProcessSignalsKept
{
public:
    ProcessSignalsKept();
    ~ProcessSignalsKept();
    ProcessSignalsKept(const ProcessSignalsKept &) = delete;
    ProcessSignalsKept &operator=(const ProcessSignalsKept &) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// A status vector that throws on the first error; disposed with the object.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The engine writes names and values into its messages in the connection's
// character set; without a codec they are taken as UTF-8.
EFbError ErrorFromStatus(Firebird::IStatus *status, const CharSetCodec *codec = nullptr);

// The engine takes an errno of EINTR that an earlier interrupted system call
// of the thread left behind (a signal handled while the event loop waited)
// for its own and retries without end: closing a database's last connection
// spun for ever. Every call into the engine starts from a clear errno.
inline void ClearErrno()
{
    errno = 0;
}

// Runs a call into the engine, turning its exception into EFbError.
template<class Fn>
decltype(auto) Call(const CharSetCodec *codec, Fn &&fn)
{
    ClearErrno();
    try {
        return std::forward<Fn>(fn)();
    } catch (const Firebird::FbException &error) {
        throw ErrorFromStatus(error.getStatus(), codec);
    }
}

template<class Fn>
decltype(auto) Call(Fn &&fn)
{
    return Call(nullptr, std::forward<Fn>(fn));
}

// Holds one reference of a reference-counted engine object. Calls that end
// an object on success (commit, detach, close, free) release it themselves;
// after them the holder is emptied with Take().
template<class T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T *object) : m_object(object) {}
    ~Ref() { reset(); }
    Ref(Ref &&other) noexcept : m_object(other.Take()) {}
    Ref &operator=(Ref &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = other.Take();
        }
        return *this;
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T *Take() { return std::exchange(m_object, nullptr); }
    void reset(T *object = nullptr)
    {
        if (m_object) {
            ClearErrno();
            m_object->release();
        }
        m_object = object;
    }

private:
    T *m_object = nullptr;
};

struct Disposer
{
    void operator()(Firebird::IDisposable *object) const { object->dispose(); }
};
using XpbBuilder = std::unique_ptr<Firebird::IXpbBuilder, Disposer>;

// An empty parameter-block builder of the given kind (IXpbBuilder::DPB ...).
XpbBuilder NewXpb(unsigned kind);

} // namespace Fb::Api
