#pragma once

#include "Core/PmCodeSiteUtils.h"

#include <QString>

#include <type_traits>

// The calculation log of the engine: every call does nothing without a logger
// or while it is switched off. A text that takes work to make is given as a
// function, called only when the logger writes.

template <class F>
concept TTekstLogu = std::is_invocable_r_v<QString, F>;

// The logger when it writes, else null.
inline TPmCategoryLogger *LoggerPiszacy(TPmCategoryLogger *ALogger)
{
    return ALogger && ALogger->Enabled() ? ALogger : nullptr;
}

inline void LogWiadomosc(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (LoggerPiszacy(ALogger))
        ALogger->Send(AText);
}

inline void LogOstrzezenie(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (LoggerPiszacy(ALogger))
        ALogger->SendWarning(AText);
}

inline void LogWiadomosc(TPmCategoryLogger *ALogger, TTekstLogu auto AText)
{
    if (LoggerPiszacy(ALogger))
        ALogger->Send(AText());
}

inline void LogOstrzezenie(TPmCategoryLogger *ALogger, TTekstLogu auto AText)
{
    if (LoggerPiszacy(ALogger))
        ALogger->SendWarning(AText());
}

inline void LogBlad(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (LoggerPiszacy(ALogger))
        ALogger->SendError(AText);
}

// Logs a method's entry and, also when its work raises, its exit.
class TLogMetoda
{
public:
    TLogMetoda(TPmCategoryLogger *ALogger, const QString &ANazwa) : m_logger(LoggerPiszacy(ALogger)), m_nazwa(ANazwa)
    {
        if (m_logger)
            m_logger->EnterMethod(m_nazwa);
    }
    TLogMetoda(TPmCategoryLogger *ALogger, TTekstLogu auto ANazwa) : m_logger(LoggerPiszacy(ALogger))
    {
        if (m_logger) {
            m_nazwa = ANazwa();
            m_logger->EnterMethod(m_nazwa);
        }
    }
    ~TLogMetoda()
    {
        if (m_logger)
            m_logger->ExitMethod(m_nazwa);
    }
    TLogMetoda(const TLogMetoda &) = delete;
    TLogMetoda &operator=(const TLogMetoda &) = delete;

private:
    TPmCategoryLogger *m_logger;
    QString m_nazwa;
};
