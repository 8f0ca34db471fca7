#pragma once

#include "Core/PmCodeSiteUtils.h"

#include <QString>

// The calculation log of the engine: every call does nothing without a logger.

inline void LogWiadomosc(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (ALogger)
        ALogger->Send(AText);
}

inline void LogOstrzezenie(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (ALogger)
        ALogger->SendWarning(AText);
}

inline void LogBlad(TPmCategoryLogger *ALogger, const QString &AText)
{
    if (ALogger)
        ALogger->SendError(AText);
}

// Logs a method's entry and, also when its work raises, its exit.
class TLogMetoda
{
public:
    TLogMetoda(TPmCategoryLogger *ALogger, const QString &ANazwa) : m_logger(ALogger), m_nazwa(ANazwa)
    {
        if (m_logger)
            m_logger->EnterMethod(m_nazwa);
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
