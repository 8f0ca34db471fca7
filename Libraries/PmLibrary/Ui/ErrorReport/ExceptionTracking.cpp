/*
 * Records a call stack at each C++ throw while tracking runs, and turns exceptions and stacks into
 * report text. The replacing __cxa_throw stores the thrown object's address and stack in an
 * eight-record ring per thread, then passes the throw to the runtime's routine. ExceptionStack
 * later matches the caught exception's address against that ring. A global counter, moved by Start
 * and Stop, gates the recording.
 */
#include "Ui/ErrorReport/ExceptionTracking.h"

#include "Ui/PmUiTexts.h"

#include <QFileInfo>

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace {

struct TThrowRecord
{
    // The thrown object's address, which a catch by reference also sees, so it identifies the
    // exception later.
    const void *Object = nullptr;
    boost::stacktrace::stacktrace Trace;
};

// A few recent throws per thread: an exception thrown and caught while an
// earlier one is being handled must not take that one's stack.
constexpr int ThrowRecordCount = 8;
constexpr std::size_t MaxFrames = 64;
thread_local std::array<TThrowRecord, ThrowRecordCount> t_throws;
// Index of the newest record; -1 until this thread's first recorded throw.
thread_local int t_lastThrow = -1;
// Global, not per thread: one Start enables recording on every thread.
std::atomic<int> g_trackingLevel{0};

const TThrowRecord *findThrow(const void *object)
{
    if (t_lastThrow < 0)
        return nullptr;
    for (int age = 0; age < ThrowRecordCount; ++age) {
        // Newest to oldest. Example: with t_lastThrow 2, ages 0 to 7 visit indices 2, 1, 0, 7, 6,
        // 5, 4, 3.
        const TThrowRecord &record = t_throws[(t_lastThrow - age + ThrowRecordCount) % ThrowRecordCount];
        if (object && record.Object == object)
            return &record;
    }
    // No match, whether a copy, an unrecorded throw or a null object, falls back to the newest
    // record.
    return &t_throws[t_lastThrow];
}

// Captures the stack above the throw hook (noexcept: an allocation failure
// gives an empty stack).
__attribute__((noinline)) void recordThrow(void *object)
{
    t_lastThrow = (t_lastThrow + 1) % ThrowRecordCount;
    // Skipping two frames leaves out recordThrow and __cxa_throw, so the thrower comes first;
    // noinline keeps that count valid.
    t_throws[t_lastThrow] = {object, boost::stacktrace::stacktrace(2, MaxFrames)};
}

using TCxaThrow = void (*)(void *, void *, void (*)(void *));

} // namespace

// Every throw of the program passes here (the runtime's own throw routine is
// looked up behind this one); the void pointers are the compiler's own
// declaration of it.
extern "C" [[noreturn]] void __cxa_throw(void *object, void *type, void (*destructor)(void *))
{
    // Looked up once; RTLD_NEXT finds the next definition after this one, the runtime's.
    static const auto runtimeThrow = reinterpret_cast<TCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!runtimeThrow)
        std::abort();
    if (g_trackingLevel.load(std::memory_order_relaxed) > 0)
        recordThrow(object);
    runtimeThrow(object, type, destructor);
    __builtin_unreachable();
}

void StartExceptionTracking()
{
    ++g_trackingLevel;
}

void StopExceptionTracking()
{
    // Stops at zero, so an unmatched Stop cannot cancel a later Start.
    if (g_trackingLevel > 0)
        --g_trackingLevel;
}

bool ExceptionTrackingActive()
{
    return g_trackingLevel > 0;
}

QList<TExceptionFrame> ExceptionStack(const std::exception *exception)
{
    // A dynamic_cast to a void pointer gives the most-derived object's address, the one recorded
    // at the throw.
    const TThrowRecord *record = findThrow(exception ? dynamic_cast<const void *>(exception) : nullptr);
    QList<TExceptionFrame> frames;
    if (!record)
        return frames;
    for (const boost::stacktrace::frame &frame : record->Trace) {
        frames.append({QString::fromStdString(frame.name()),
                       QFileInfo(QString::fromStdString(frame.source_file())).fileName(),
                       int(frame.source_line()), reinterpret_cast<quintptr>(frame.address())});
    }
    return frames;
}

QString AddressText(quintptr address)
{
    // Example: address 0x4a2f gives 0x4A2F.
    return QStringLiteral("0x") + QString::number(address, 16).toUpper();
}

QString ExceptionFrameText(const TExceptionFrame &frame)
{
    QString text = frame.Procedure.isEmpty() ? AddressText(frame.Address) : frame.Procedure;
    if (!frame.SourceFile.isEmpty() && frame.Line > 0)
        text += QStringLiteral(" at %1:%2").arg(frame.SourceFile).arg(frame.Line);
    return text;
}

QString ExceptionClassName(const std::exception &exception)
{
    if (const auto *own = dynamic_cast<const Exception *>(&exception))
        return own->ClassName();
    return QString::fromStdString(boost::core::demangle(typeid(exception).name()));
}

void WithCurrentException(const std::function<void(const std::exception &)> &procedure)
{
    try {
        throw;
    } catch (const std::exception &exception) {
        procedure(exception);
    } catch (...) {
        // A libstdc++ extension naming the type of a non-std exception; null when unknown.
        const std::type_info *type = std::current_exception().__cxa_exception_type();
        const QString typeName =
            type ? QString::fromStdString(boost::core::demangle(type->name())) : QStringLiteral("?");
        procedure(EExternalException(PmUiTexts::SExternalException.arg(typeName)));
    }
}
