/*
 * A modal progress window for long row reads that stays hidden until showDelayMs has passed since
 * construction. Each Step updates the row count, shows the window once the delay is reached, pumps
 * events while it is visible so the cancel button can be clicked, and throws EAbort once
 * cancelled. reject only sets the flag that Step checks.
 */
#include "DbWidgets/FetchCancelDialog.h"

#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/Exceptions.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FetchCancelDialog::FetchCancelDialog(QWidget *parent, int showDelayMs)
    : QDialog(parent), m_showDelay(showDelayMs), m_rows(new QLabel(this))
{
    setObjectName(QStringLiteral("FetchCancelDialog"));
    setWindowTitle(DbWidgetsTexts::SFetchCaption);
    // The title bar carries no system buttons, so the window cannot be closed except through
    // cancelling.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DbWidgetsTexts::SFetchText, this));
    layout->addWidget(m_rows);
    auto *cancel = new QPushButton(DbWidgetsTexts::SFetchCancel, this);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &FetchCancelDialog::reject);
    m_started.start();
}

void FetchCancelDialog::Step(qsizetype rows)
{
    m_rows->setText(DbWidgetsTexts::SFetchRows.arg(rows));
    if (!isVisible() && m_started.elapsed() >= m_showDelay)
        show();
    // Events are pumped only while the window is visible, so a short read never runs them.
    if (isVisible())
        QCoreApplication::processEvents();
    // The throw comes from inside the reader's loop and unwinds its read.
    if (m_cancelled)
        throw EAbort(DbWidgetsTexts::SFetchCancelled);
}

void FetchCancelDialog::reject()
{
    // Escape and the cancel button both end here; the reading stops at its next Step.
    m_cancelled = true;
    hide();
}
