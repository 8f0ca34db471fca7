/*
 * Shows a prepared report in a dialog: a QPrintPreviewWidget that repaints the held PreparedReport
 * through ReportOutput::Print, an outline tree beside it, two toolbars and a status bar. Dialogs,
 * opening documents, questions and messages go through ReportPreviewEnvironment::Current(), a
 * static table of functions that starts as Default() and can be overwritten through the reference
 * it returns. Every toolbar command runs inside guarded, which turns an Exception into a status
 * message and an error box. setReport takes in each new report, from the constructor, open and
 * page setup, and refreshes the printer layout, actions, outline, pages and navigator; the search
 * keeps its last match in m_match and continues from it.
 */
#include "Report/ReportPreview.h"

#include "Report/PreparedReportFile.h"
#include "Report/ReportError.h"
#include "Report/ReportOutput.h"
#include "Report/ReportTexts.h"
#include "Rtl/RtlTexts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// Item data role holding an outline entry's anchor, which AnchorPage turns into a page.
constexpr int AnchorRole = Qt::UserRole;

// The format that names its files with the extension, ignoring case.
std::optional<int> formatOfExtension(const std::vector<ReportExportFormat> &formats, const QString &extension)
{
    // The index is the format's position in the list, so the first match wins when two formats
    // share an extension.
    for (size_t format = 0; format < formats.size(); ++format) {
        if (formats[format].Extensions.contains(extension, Qt::CaseInsensitive))
            return int(format);
    }
    return std::nullopt;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location from Qt falls back to the home folder.
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// The folder of the file last chosen in a file dialog.
QString &lastChosenFolder()
{
    // Shared by every dialog of the process and empty at first, so the first dialog opens in the
    // documents folder.
    static QString folder;
    return folder;
}

// The file dialogs open where the user chose a file last, at first in the
// documents folder, made when a fresh profile has none yet, as the quick
// export makes it. So again once the folder chosen last is gone, rather
// than where Qt's dialog goes for a missing one (a folder above it, or the
// program's working folder).
QString chooseFile(QWidget *parent, const QString &title, const QStringList &filters, int &filter, bool save)
{
    QString folder = lastChosenFolder();
    // An empty or vanished folder fails isDir; the documents folder is made, and when mkpath fails
    // the home folder is used instead.
    if (!QFileInfo(folder).isDir())
        folder = QDir().mkpath(documentsFolder()) ? documentsFolder() : QDir::homePath();
    // value gives an empty string for an index outside the list, so no filter is preselected.
    QString selected = filters.value(filter);
    const QString file = save
        ? QFileDialog::getSaveFileName(parent, title, folder, filters.join(QStringLiteral(";;")), &selected)
        : QFileDialog::getOpenFileName(parent, title, folder, filters.join(QStringLiteral(";;")), &selected);
    // -1 when the returned filter is not among filters; callers check the range.
    filter = int(filters.indexOf(selected));
    // A cancelled dialog returns an empty name and leaves the remembered folder as it was.
    if (!file.isEmpty())
        lastChosenFolder() = QFileInfo(file).absolutePath();
    return file;
}

// Asks as the save dialog asks before it replaces a file: a warning whose
// default answer keeps the file.
bool ask(QWidget *parent, const QString &title, const QString &question)
{
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // The answers are labelled with the program's own texts rather than Qt's.
    box.button(QMessageBox::Yes)->setText(RtlTexts::SMsgDlgYes);
    box.button(QMessageBox::No)->setText(RtlTexts::SMsgDlgNo);
    return box.exec() == QMessageBox::Yes;
}

bool setUpPage(QWidget *parent, QPageLayout &layout)
{
    QPrinter printer(QPrinter::HighResolution);
    // The layout is only copied back when the dialog is accepted, so a cancel leaves it unchanged.
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    layout = printer.pageLayout();
    return true;
}

bool setUpPrinter(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Opens the file in the desktop's program for it; false when xdg-open does
// not start. xdg-open tells by its exit code whether the desktop has a
// program for the file, and may wait for that program to end first: the
// message comes when it says so.
bool openDocument(const QString &fileName)
{
    // Parented to the application object, not to a dialog, so it outlives the preview; it deletes
    // itself once finished.
    auto *opener = new QProcess(QCoreApplication::instance());
    QObject::connect(opener, &QProcess::finished, opener, [opener, fileName](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        // The preview may be closed by then, so the message goes to whichever window is active.
        if (status != QProcess::NormalExit || code != 0)
            ReportPreviewEnvironment::Current().ShowError(QApplication::activeWindow(), ReportTexts::SNoEditor.arg(fileName));
    });
    opener->start(QStringLiteral("xdg-open"), {fileName});
    // A process that never starts emits no finished signal, so it is deleted here.
    if (opener->waitForStarted())
        return true;
    delete opener;
    return false;
}

} // namespace

ReportPreviewEnvironment ReportPreviewEnvironment::Default()
{
    // The functions in the order of the struct's members, the last giving the quick export folder.
    return {chooseFile,
            setUpPage,
            setUpPrinter,
            openDocument,
            [](QWidget *parent, const QString &message) { QMessageBox::warning(parent, ReportTexts::SError, message); },
            ask,
            documentsFolder};
}

ReportPreviewEnvironment &ReportPreviewEnvironment::Current()
{
    // Made on first use; later assignments through this reference affect every call after them.
    static ReportPreviewEnvironment environment = Default();
    return environment;
}

ReportPreview::ReportPreview(std::unique_ptr<PreparedReport> report, ReportPreviewHooks hooks, QWidget *parent)
    : QDialog(parent), m_hooks(std::move(hooks)), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(ReportTexts::SPreviewTitle);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Full page, as ReportOutput::Print sets, so the preview paints the same sheet as a print.
    m_printer.setFullPage(true);
    m_pages = new QPrintPreviewWidget(&m_printer, this);
    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("twKonspekt"));
    m_outline->setHeaderLabel(ReportTexts::SOutline);
    m_status = new QStatusBar(this);

    // The layout exists before buildToolBar, which adds the toolbars to it ahead of the splitter,
    // so they stand above the pages.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 900});
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    // The preview widget asks for a repaint on each update, and each paints whatever m_report
    // holds at that moment.
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { ReportOutput::Print(*m_report, *printer); });
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateNavigator);
    connect(m_outline, &QTreeWidget::itemClicked, this, &ReportPreview::outlineItemChosen);
    connect(m_outline, &QTreeWidget::itemActivated, this, &ReportPreview::outlineItemChosen);
    // Last, because setReport needs the actions made in buildToolBar and the preview widget; false
    // marks a report prepared here, not loaded.
    setReport(std::move(report), false);
    resize(1200, 850);
}

ReportPreview::~ReportPreview() = default;

QAction *ReportPreview::makeAction(const QString &name, const QString &text, const QString &hint,
                                  void (ReportPreview::*slot)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // Every action made here runs its slot through guarded, so its errors reach the user rather
    // than the event loop.
    connect(action, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
    return action;
}

void ReportPreview::buildToolBar()
{
    using RT = ReportPreview;
    auto *commands = new QToolBar(this);
    commands->setObjectName(QStringLiteral("tbPolecenia"));
    commands->addAction(makeAction(QStringLiteral("actDrukuj"), ReportTexts::SPrint, ReportTexts::SPrintHint, &RT::print));
    commands->addAction(makeAction(QStringLiteral("actOtworz"), ReportTexts::SOpen, ReportTexts::SOpenHint, &RT::open));
    commands->addAction(makeAction(QStringLiteral("actZapisz"), ReportTexts::SSave, ReportTexts::SSaveHint, &RT::save));
    commands->addSeparator();
    commands->addAction(makeAction(QStringLiteral("actEksport"), ReportTexts::SExport, ReportTexts::SExportHint, &RT::exportReport));
    commands->addAction(makeAction(QStringLiteral("actSzybkiEksport"), ReportTexts::SQuickExport, ReportTexts::SQuickExportHint,
                                  &RT::quickExport));
    // The mail command exists only when a Mail hook is given.
    if (m_hooks.Mail)
        commands->addAction(makeAction(QStringLiteral("actPoczta"), ReportTexts::SMail, ReportTexts::SMailHint, &RT::mail));
    commands->addSeparator();
    m_pageSetupAction = makeAction(QStringLiteral("actUstawieniaStrony"), ReportTexts::SPageSetup, ReportTexts::SPageSetupHint,
                                  &RT::setUpPage);
    commands->addAction(m_pageSetupAction);
    m_editAction = makeAction(QStringLiteral("actEdycja"), ReportTexts::SEdit, ReportTexts::SEditHint, &RT::editTemplate);
    commands->addAction(m_editAction);

    auto *tools = new QMenu(this);
    tools->addAction(makeAction(QStringLiteral("actJednaStrona"), ReportTexts::SSinglePage, ReportTexts::SSinglePage, &RT::singlePage));
    tools->addAction(makeAction(QStringLiteral("actDwieStrony"), ReportTexts::SFacingPages, ReportTexts::SFacingPages, &RT::facingPages));
    tools->addAction(makeAction(QStringLiteral("actWszystkieStrony"), ReportTexts::SAllPages, ReportTexts::SAllPages, &RT::allPages));
    m_fullScreenAction = makeAction(QStringLiteral("actPelnyEkran"), ReportTexts::SFullScreen, ReportTexts::SFullScreen, &RT::fullScreen);
    m_fullScreenAction->setCheckable(true);
    tools->addAction(m_fullScreenAction);
    auto *toolsAction = new QAction(ReportTexts::STools, this);
    toolsAction->setObjectName(QStringLiteral("actNarzedzia"));
    toolsAction->setToolTip(ReportTexts::SToolsHint);
    toolsAction->setMenu(tools);
    commands->addAction(toolsAction);
    // Makes a click on the tools button open its menu at once.
    if (auto *button = qobject_cast<QToolButton *>(commands->widgetForAction(toolsAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    commands->addSeparator();
    // accept closes the dialog with the Accepted result.
    commands->addAction(makeAction(QStringLiteral("actZamknij"), ReportTexts::SClose, ReportTexts::SClose, &QDialog::accept));

    auto *view = new QToolBar(this);
    view->setObjectName(QStringLiteral("tbWidok"));
    const auto navigation = [&](const char *name, const QString &text, QStyle::StandardPixmap icon, void (RT::*slot)()) {
        QAction *action = makeAction(QLatin1String(name), text, text, slot);
        action->setIcon(style()->standardIcon(icon));
        view->addAction(action);
    };
    navigation("actPierwsza", ReportTexts::SFirstPage, QStyle::SP_MediaSkipBackward, &RT::firstPage);
    navigation("actPoprzednia", ReportTexts::SPreviousPage, QStyle::SP_MediaSeekBackward, &RT::previousPage);
    m_pageNumber = new QSpinBox(this);
    m_pageNumber->setObjectName(QStringLiteral("sbStrona"));
    m_pageNumber->setMinimum(1);
    // GoToPage clamps the typed number into the report's pages.
    connect(m_pageNumber, &QSpinBox::editingFinished, this, [this] { GoToPage(m_pageNumber->value()); });
    view->addWidget(m_pageNumber);
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("lblStron"));
    view->addWidget(m_pageCount);
    navigation("actNastepna", ReportTexts::SNextPage, QStyle::SP_MediaSeekForward, &RT::nextPage);
    navigation("actOstatnia", ReportTexts::SLastPage, QStyle::SP_MediaSkipForward, &RT::lastPage);
    view->addSeparator();
    view->addAction(makeAction(QStringLiteral("actPomniejsz"), ReportTexts::SZoomOut, ReportTexts::SZoomOut, &RT::zoomOut));
    m_zoom = new QLabel(this);
    m_zoom->setObjectName(QStringLiteral("lblPowiekszenie"));
    view->addWidget(m_zoom);
    view->addAction(makeAction(QStringLiteral("actPowieksz"), ReportTexts::SZoomIn, ReportTexts::SZoomIn, &RT::zoomIn));
    view->addAction(makeAction(QStringLiteral("actSzerokoscStrony"), ReportTexts::SFitWidth, ReportTexts::SFitWidth, &RT::fitWidth));
    view->addAction(makeAction(QStringLiteral("actCalaStrona"), ReportTexts::SFitPage, ReportTexts::SFitPage, &RT::fitPage));
    view->addSeparator();
    view->addWidget(new QLabel(ReportTexts::SFind, this));
    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("edSzukaj"));
    m_findText->setPlaceholderText(ReportTexts::SFindPlaceholder);
    m_findText->setMaximumWidth(220);
    connect(m_findText, &QLineEdit::returnPressed, this, [this] { guarded([this] { findNext(); }); });
    // Any change of the text forgets the last match, so the next search starts from the beginning
    // or the end again.
    connect(m_findText, &QLineEdit::textChanged, this, [this] { m_match = {}; });
    view->addWidget(m_findText);
    view->addAction(makeAction(QStringLiteral("actSzukajPoprzedni"), ReportTexts::SFindPrevious, ReportTexts::SFindPreviousHint,
                              &RT::findPrevious));
    view->addAction(makeAction(QStringLiteral("actSzukajNastepny"), ReportTexts::SFindNext, ReportTexts::SFindNextHint,
                              &RT::findNext));
    view->addSeparator();
    m_outlineAction = makeAction(QStringLiteral("actKonspekt"), ReportTexts::SOutline, ReportTexts::SOutlineHint, &RT::toggleOutline);
    m_outlineAction->setCheckable(true);
    view->addAction(m_outlineAction);

    layout()->addWidget(commands);
    layout()->addWidget(view);
}

void ReportPreview::setReport(std::unique_ptr<PreparedReport> report, bool loaded)
{
    m_report = std::move(report);
    m_loaded = loaded;
    m_match = {};
    m_printer.setPageLayout(m_report->PageLayout());
    // Only a report prepared here can be laid out again, and only with a Reprepare hook.
    m_pageSetupAction->setEnabled(!loaded && m_hooks.Reprepare);
    m_pageSetupAction->setToolTip(loaded ? ReportTexts::SPageSetupLoaded : ReportTexts::SPageSetupHint);
    // Editing needs a template file to open.
    m_editAction->setEnabled(!m_report->TemplateFile().isEmpty());
    fillOutline();
    m_pages->updatePreview();
    updateNavigator();
}

void ReportPreview::fillOutline()
{
    m_outline->clear();
    // Held in a std::function so the lambda can call itself for each entry's children.
    const std::function<void(QTreeWidgetItem *, const std::vector<ReportOutlineItem> &)> add =
        [&](QTreeWidgetItem *parent, const std::vector<ReportOutlineItem> &items) {
            for (const ReportOutlineItem &entry : items) {
                auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_outline);
                item->setText(0, entry.Text);
                item->setData(0, AnchorRole, entry.Anchor);
                add(item, entry.Children);
            }
        };
    add(nullptr, m_report->Outline());
    // With no entries the outline is hidden and its button unchecked and disabled.
    const bool hasOutline = !m_report->Outline().empty();
    m_outlineAction->setEnabled(hasOutline);
    m_outlineAction->setChecked(hasOutline);
    m_outline->setVisible(hasOutline);
}

void ReportPreview::updateNavigator()
{
    const int count = m_report->PageCount();
    // At least 1, matching the spin box minimum, so an empty report still has a valid range.
    m_pageNumber->setMaximum(std::max(count, 1));
    m_pageNumber->setValue(m_pages->currentPage());
    m_pageCount->setText(ReportTexts::SPageOf.arg(count));
    // A zoom factor of 1.5 shows " 150% ".
    m_zoom->setText(QStringLiteral(" %1% ").arg(qRound(m_pages->zoomFactor() * 100)));
}

// Only Exception is caught; its message goes both to the status bar and to an error box.
void ReportPreview::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        showStatus(error.Message());
        ReportPreviewEnvironment::Current().ShowError(this, error.Message());
    }
}

void ReportPreview::showStatus(const QString &text)
{
    m_status->showMessage(text);
}

QString ReportPreview::StatusText() const
{
    return m_status->currentMessage();
}

std::vector<ReportExportFormat> ReportPreview::Formats() const
{
    std::vector<ReportExportFormat> formats;
    for (const ReportExportFormat &format : m_hooks.Formats) {
        // A format that needs a sheet is offered only when the report's sheet has titles.
        if (!format.NeedsSheet || !m_report->Sheet().Titles.isEmpty())
            formats.push_back(format);
    }
    return formats;
}

int ReportPreview::CurrentPage() const
{
    return m_pages->currentPage();
}

void ReportPreview::GoToPage(int page)
{
    // Pages are counted from 1 here; with 7 pages GoToPage(9) shows page 7, and an empty report
    // stays on page 1.
    m_pages->setCurrentPage(std::clamp(page, 1, std::max(m_report->PageCount(), 1)));
    updateNavigator();
}

void ReportPreview::Find(const QString &text, bool backward)
{
    // Without a match a search starts at the document's start, or its end going backward; after
    // one at 120 of length 5 it goes on from 125 forward or from 120 backward.
    const int from = !m_match.Found() ? (backward ? m_report->Body().characterCount() : 0)
                                      : (backward ? m_match.Position : m_match.Position + m_match.Length);
    m_match = m_report->Find(text, from, backward);
    // Not found from there: search once more from the start or the end, so the search wraps
    // around.
    if (!m_match.Found())
        m_match = m_report->Find(text, backward ? m_report->Body().characterCount() : 0, backward);
    // The highlight follows the result either way and the pages are repainted to show it.
    m_report->SetHighlight(m_match);
    m_pages->updatePreview();
    if (!m_match.Found()) {
        showStatus(ReportTexts::SNotFound.arg(text));
        return;
    }
    // Match pages count from 0.
    GoToPage(m_match.Page + 1);
    showStatus(ReportTexts::SFoundOnPage.arg(m_match.Page + 1));
}

void ReportPreview::print()
{
    // The report's own layout is set again before the print dialog, which starts from it.
    m_printer.setPageLayout(m_report->PageLayout());
    if (ReportPreviewEnvironment::Current().SetUpPrinter(this, m_printer))
        ReportOutput::Print(*m_report, m_printer);
}

void ReportPreview::open()
{
    int filter = 0;
    const QString file = ReportPreviewEnvironment::Current().ChooseFile(this, ReportTexts::SOpenTitle,
                                                                        {ReportTexts::SPreparedFilter}, filter, false);
    // true marks the report as loaded from a file, which turns off page setup.
    if (!file.isEmpty())
        setReport(PreparedReportFile::Load(file), true);
}

// The file to save in, empty when cancelled. complete gives the name chosen
// in the save dialog its extension and sets the filter of its format, or
// gives none when no format is to be had. The dialog asked before replacing
// the file of the name typed; a file of a name given an extension is asked
// about here, and when the user keeps it the dialog comes again.
QString ReportPreview::chooseFileToSave(const QString &title, const QStringList &filters, int &filter,
                                        const std::function<QString(const QString &chosen, int &filter)> &complete)
{
    ReportPreviewEnvironment &environment = ReportPreviewEnvironment::Current();
    for (;;) {
        // The dialog itself asked before replacing the name typed, when that name is returned
        // unchanged.
        const QString chosen = environment.ChooseFile(this, title, filters, filter, true);
        const QString file = chosen.isEmpty() ? chosen : complete(chosen, filter);
        // Returned when cancelled, when complete gives no name, when the name is the one typed,
        // when no such file exists, or when the user agrees; otherwise the dialog opens again,
        // e.g. "report" completed to an existing "report.xyz" and refused.
        if (file.isEmpty() || file == chosen || !QFileInfo::exists(file)
            || environment.Ask(this, title, ReportTexts::SReplaceFile.arg(QFileInfo(file).fileName())))
            return file;
    }
}

void ReportPreview::save()
{
    int filter = 0;
    const QString file = chooseFileToSave(ReportTexts::SSaveTitle, {ReportTexts::SPreparedFilter}, filter,
                                          [](const QString &chosen, int &) {
                                              // A name with no extension gets the prepared report
                                              // extension.
                                              return QFileInfo(chosen).suffix().isEmpty()
                                                  ? chosen + QLatin1Char('.') + PreparedReportFile::Extension
                                                  : chosen;
                                          });
    if (file.isEmpty())
        return;
    PreparedReportFile::Save(*m_report, file);
    showStatus(ReportTexts::SSaved.arg(file));
}

void ReportPreview::exportReport()
{
    // The same filtered list builds the filters and writes the file, so a filter index is also an
    // index into formats.
    const std::vector<ReportExportFormat> formats = Formats();
    QStringList filters;
    for (const ReportExportFormat &format : formats)
        filters.append(format.Filter);
    int filter = 0;
    // A typed extension that names a format chooses it; any other name gets
    // the chosen format's own extension after it, so that the name says
    // what the file holds.
    const QString file = chooseFileToSave(ReportTexts::SExportTitle, filters, filter, [&](const QString &chosen, int &chosenFilter) {
        // The typed extension is matched ignoring case and, when it names a format, overrides the
        // filter chosen in the dialog.
        const std::optional<int> typed = formatOfExtension(formats, QFileInfo(chosen).suffix());
        chosenFilter = typed.value_or(chosenFilter);
        // An index outside the list, such as -1 from chooseFile, gives no name, and the export
        // ends without writing.
        if (chosenFilter < 0 || chosenFilter >= int(formats.size()))
            return QString();
        // A name whose extension names no format keeps it and gets the format's first extension
        // after it, e.g. "notes.v2" becomes "notes.v2." followed by that extension.
        return typed ? chosen : chosen + QLatin1Char('.') + formats[size_t(chosenFilter)].Extensions.first();
    });
    if (file.isEmpty())
        return;
    // Write returns the files it wrote, listed in the status bar separated by commas.
    showStatus(ReportTexts::SSaved.arg(formats[size_t(filter)].Write(*m_report, file).join(QStringLiteral(", "))));
}

void ReportPreview::mail()
{
    m_hooks.Mail(*this);
}

void ReportPreview::quickExport()
{
    const QString folder = ReportPreviewEnvironment::Current().QuickExportFolder();
    // A fresh profile has no documents folder yet.
    QDir().mkpath(folder);
    // The name has a resolution of one second, so a second export within the same second replaces
    // the first file.
    const QString file = QDir(folder).filePath(
        ReportTexts::SQuickExportName.arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))));
    ReportOutput::ExportPdf(*m_report, file, m_hooks.PdfOptions);
    showStatus(ReportTexts::SSaved.arg(file));
}

void ReportPreview::findNext()
{
    Find(m_findText->text(), false);
}

void ReportPreview::findPrevious()
{
    Find(m_findText->text(), true);
}

void ReportPreview::toggleOutline()
{
    m_outline->setVisible(m_outlineAction->isChecked());
}

void ReportPreview::setUpPage()
{
    // Only size, orientation and margins change below; every other page setting is carried over
    // from the current report.
    const ReportPageSettings current = m_report->PageSettings();
    QPageLayout layout(QPageSize(current.Size), current.Orientation, current.MarginsMm, QPageLayout::Millimeter);
    if (!ReportPreviewEnvironment::Current().SetUpPage(this, layout))
        return;
    ReportPageSettings page = current;
    page.Size = layout.pageSize().id();
    page.Orientation = layout.orientation();
    page.MarginsMm = layout.margins(QPageLayout::Millimeter);
    // The hook prepares a new report with the new page; it counts as prepared here, so page setup
    // stays enabled.
    setReport(m_hooks.Reprepare(page), false);
}

void ReportPreview::editTemplate()
{
    const QString file = m_report->TemplateFile();
    // False when the opener does not start; the throw reaches the user through guarded.
    if (!ReportPreviewEnvironment::Current().OpenDocument(file))
        throw EReportError(ReportTexts::SNoEditor.arg(file));
}

void ReportPreview::firstPage()
{
    GoToPage(1);
}

void ReportPreview::previousPage()
{
    // On page 1 GoToPage clamps this to page 1 again.
    GoToPage(CurrentPage() - 1);
}

void ReportPreview::nextPage()
{
    GoToPage(CurrentPage() + 1);
}

void ReportPreview::lastPage()
{
    // An empty report has page count 0, which GoToPage clamps to 1.
    GoToPage(m_report->PageCount());
}

void ReportPreview::zoomIn()
{
    m_pages->zoomIn();
    // The zoom label and page number are refreshed after every zoom change.
    updateNavigator();
}

void ReportPreview::zoomOut()
{
    m_pages->zoomOut();
    updateNavigator();
}

void ReportPreview::fitWidth()
{
    m_pages->fitToWidth();
    updateNavigator();
}

void ReportPreview::fitPage()
{
    m_pages->fitInView();
    updateNavigator();
}

void ReportPreview::singlePage()
{
    m_pages->setSinglePageViewMode();
}

void ReportPreview::facingPages()
{
    m_pages->setFacingPagesViewMode();
}

void ReportPreview::allPages()
{
    m_pages->setAllPagesViewMode();
}

void ReportPreview::fullScreen()
{
    // The action's checked state, already toggled by the click, chooses the mode.
    if (m_fullScreenAction->isChecked())
        showFullScreen();
    else
        showNormal();
}

void ReportPreview::outlineItemChosen(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int page = m_report->AnchorPage(item->data(0, AnchorRole).toString());
    // A negative page means the anchor is not in the report; pages from AnchorPage count from 0.
    if (page >= 0)
        GoToPage(page + 1);
}
