#include "Core/PmExcept.h"

#include "Core/PmStrUtils.h"
#include "Rtl/ExceptionCapture.h"

PmFieldExceptionDecorator::PmFieldExceptionDecorator(const QString &fieldName, std::shared_ptr<const Exception> inner)
    : Exception(fieldName), m_inner(std::move(inner))
{
}

QString FormatArguments(const QString &format, const QStringList &arguments)
{
    QString result;
    for (qsizetype pos = 0; pos < format.size(); ++pos) {
        int number = 0;
        qsizetype end = pos + 1;
        // At most two digits are read after '%'. "%12" is argument 12, while "%123" is argument 12
        // followed by "3". Out-of-range numbers such as "%0" are copied literally.
        while (format[pos] == QLatin1Char('%') && end < format.size() && end - pos <= 2 && IsDigitChar(format[end]))
            number = number * 10 + format[end++].digitValue();
        if (number >= 1 && number <= arguments.size()) {
            result += arguments[number - 1];
            // The loop's increment then moves pos to end, just past the digits.
            pos = end - 1;
        } else {
            result += format[pos];
        }
    }
    return result;
}

namespace {

TApplicationExceptionDisplay &ExceptionDisplay()
{
    static TApplicationExceptionDisplay display;
    return display;
}

QString ExceptionMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return ::ExceptionMessage(e);
    } catch (...) {
        // Non-standard exceptions carry no message, so a fixed placeholder is logged.
        return QStringLiteral("?");
    }
}

} // namespace

void SetApplicationExceptionDisplay(const TApplicationExceptionDisplay &display)
{
    ExceptionDisplay() = display;
}

const TApplicationExceptionDisplay &ApplicationExceptionDisplay()
{
    return ExceptionDisplay();
}

void ApplicationShowException(std::exception_ptr error)
{
    // An error that a capture keeps is neither displayed nor logged.
    if (TExceptionCapture::Keep(error))
        return;
    if (ExceptionDisplay())
        ExceptionDisplay()(error);
    else
        qWarning("%s", qUtf8Printable(ExceptionMessage(error)));
}
