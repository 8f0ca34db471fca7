/*
 * Builds the help window as a toolbar with contents, back and forward actions above a text browser
 * that shows local HTML files. Back and forward follow the browser's history signals, so each is
 * enabled only while the browser has somewhere to go. StronaPokaz remembers the contents page that
 * the contents action returns to.
 */
#include "Start/ufPomoc.h"

#include "Start/AppTexts.h"

#include <QAction>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

TfPomoc::TfPomoc(QWidget *parent)
    : QWidget(parent, Qt::Window), m_przegladarka(new QTextBrowser(this)),
      m_aSpisTresci(new QAction(AppTexts::SPomocSpisTresci, this)), m_aWstecz(new QAction(AppTexts::SPomocWstecz, this)),
      m_aDalej(new QAction(AppTexts::SPomocDalej, this))
{
    setObjectName(QStringLiteral("fPomoc"));
    setWindowTitle(AppTexts::SPomocOkno);
    resize(760, 600);
    m_przegladarka->setObjectName(QStringLiteral("tbStrona"));
    // Addresses outside the help go to the desktop's viewer.
    m_przegladarka->setOpenExternalLinks(true);
    m_aWstecz->setShortcut(QKeySequence::Back);
    m_aDalej->setShortcut(QKeySequence::Forward);
    // Both start disabled because an empty history has nowhere to go; the browser's
    // backwardAvailable and forwardAvailable signals enable them later.
    m_aWstecz->setEnabled(false);
    m_aDalej->setEnabled(false);
    // Reads m_spisTresci only when triggered, so it opens the contents page given to the latest
    // StronaPokaz call and keeps that page as the home.
    connect(m_aSpisTresci, &QAction::triggered, this, [this] { StronaPokaz(m_spisTresci, m_spisTresci); });
    connect(m_aWstecz, &QAction::triggered, m_przegladarka, &QTextBrowser::backward);
    connect(m_aDalej, &QAction::triggered, m_przegladarka, &QTextBrowser::forward);
    connect(m_przegladarka, &QTextBrowser::backwardAvailable, m_aWstecz, &QAction::setEnabled);
    connect(m_przegladarka, &QTextBrowser::forwardAvailable, m_aDalej, &QAction::setEnabled);
    auto *pasek = new QToolBar(this);
    pasek->addActions({m_aSpisTresci, m_aWstecz, m_aDalej});
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(pasek);
    uklad->addWidget(m_przegladarka);
}

void TfPomoc::StronaPokaz(const QString &AStrona, const QString &ASpisTresci)
{
    m_spisTresci = ASpisTresci;
    // When the contents file is missing, the contents action is disabled rather than leading to
    // the missing-page message.
    m_aSpisTresci->setEnabled(QFileInfo::exists(ASpisTresci));
    // The absolute local-file URL lets relative links inside the page resolve against the page's
    // own folder.
    if (QFileInfo::exists(AStrona))
        m_przegladarka->setSource(QUrl::fromLocalFile(QFileInfo(AStrona).absoluteFilePath()));
    else
        m_przegladarka->setPlainText(AppTexts::SPomocBrak.arg(AStrona));
}
