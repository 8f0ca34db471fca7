/*
 * Chains open captures through one static pointer. Each constructor saves the innermost capture
 * and takes its place, and each destructor puts it back, so captures must close in the reverse
 * order of opening.
 */
#include "Rtl/ExceptionCapture.h"

namespace {

TExceptionCapture *&Innermost()
{
    static TExceptionCapture *capture = nullptr;
    return capture;
}

} // namespace

TExceptionCapture::TExceptionCapture() : m_outer(Innermost())
{
    Innermost() = this;
}

TExceptionCapture::~TExceptionCapture()
{
    Innermost() = m_outer;
}

bool TExceptionCapture::Open()
{
    return Innermost() != nullptr;
}

bool TExceptionCapture::Keep(std::exception_ptr error)
{
    TExceptionCapture *capture = Innermost();
    if (!capture)
        return false;
    // Later errors leave the first one kept.
    if (!capture->m_kept)
        capture->m_kept = error;
    return true;
}
