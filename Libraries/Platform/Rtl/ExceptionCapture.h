#pragma once

#include <exception>

// While a capture is open, an error that the program would show to the user
// in a dialog is kept by the capture instead, for the code that opened it
// to hand on: an automation call, whose caller waits for the answer and may
// have no window on the screen, returns it to its client. Captures nest; the
// innermost open one keeps the first error it is given. Main thread only.
class TExceptionCapture
{
public:
    TExceptionCapture();
    ~TExceptionCapture();
    TExceptionCapture(const TExceptionCapture &) = delete;
    TExceptionCapture &operator=(const TExceptionCapture &) = delete;

    // Whether a capture is open.
    static bool Open();
    // Keeps the error in the innermost open capture; false when none is open
    // (the caller then shows it as usual).
    static bool Keep(std::exception_ptr error);

    // The first error kept, or none.
    std::exception_ptr Kept() const { return m_kept; }

private:
    TExceptionCapture *m_outer;
    std::exception_ptr m_kept;
};
