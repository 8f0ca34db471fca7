#pragma once

#include "Report/PreparedReport.h"
#include "Report/ReportPdf.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QSpinBox;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// A format the preview exports to: the save dialog's filter, whether it
// writes the report's sheet (offered only when the report has one), the
// writer, which returns the files it wrote, and the extensions a file of
// the format is named with, its own first and then its other spellings.
struct ReportExportFormat
{
    QString Filter;
    bool NeedsSheet = false;
    std::function<QStringList(const PreparedReport &report, const QString &fileName)> Write;
    QStringList Extensions;
};

class ReportPreview;

// What the program gives the preview beyond the report.
struct ReportPreviewHooks
{
    // Prepares the report again on other pages (page setup); without it the
    // pages cannot be set up.
    std::function<std::unique_ptr<PreparedReport>(const ReportPageSettings &page)> Reprepare;
    std::vector<ReportExportFormat> Formats;
    // Sends the report by mail; without it there is no mail button.
    std::function<void(ReportPreview &preview)> Mail;
    // The PDF of the quick export.
    PdfExportOptions PdfOptions;
};

// The dialogs and services the preview calls on, which tests replace.
struct ReportPreviewEnvironment
{
    // A file to open or to save (empty when cancelled); the filter chosen
    // comes back as its index.
    std::function<QString(QWidget *parent, const QString &title, const QStringList &filters, int &filter, bool save)> ChooseFile;
    // Page setup: changes the layout, false when cancelled.
    std::function<bool(QWidget *parent, QPageLayout &layout)> SetUpPage;
    // The print dialog: false when cancelled.
    std::function<bool(QWidget *parent, QPrinter &printer)> SetUpPrinter;
    // Opens a file in the desktop's program for it; false when none does.
    std::function<bool(const QString &fileName)> OpenDocument;
    std::function<void(QWidget *parent, const QString &message)> ShowError;
    // A question under the title, answered yes (true) or no, no by default.
    std::function<bool(QWidget *parent, const QString &title, const QString &question)> Ask;
    // Where the quick export puts its PDF files.
    std::function<QString()> QuickExportFolder;

    static ReportPreviewEnvironment &Current();
    static ReportPreviewEnvironment Default();
};

// The preview of a prepared report: print, open and save a prepared report,
// export, mail, quick export to PDF, zoom, find, outline, page setup, view
// tools, edit of the template and the page navigator.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(std::unique_ptr<PreparedReport> report, ReportPreviewHooks hooks, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &Report() const { return *m_report; }
    // Whether the report shown was loaded from a file, without its data.
    bool IsLoaded() const { return m_loaded; }
    // The formats that the report shown can be exported to.
    std::vector<ReportExportFormat> Formats() const;
    int CurrentPage() const;
    void GoToPage(int page);
    // Finds the text after (before) the last match, from the start again
    // when there is none further on.
    void Find(const QString &text, bool backward);
    QString StatusText() const;
    QPrintPreviewWidget *Pages() const { return m_pages; }

private:
    QAction *makeAction(const QString &name, const QString &text, const QString &hint, void (ReportPreview::*slot)());
    void buildToolBar();
    void setReport(std::unique_ptr<PreparedReport> report, bool loaded);
    void fillOutline();
    void updateNavigator();
    void guarded(const std::function<void()> &action);
    QString chooseFileToSave(const QString &title, const QStringList &filters, int &filter,
                             const std::function<QString(const QString &chosen, int &filter)> &complete);
    void showStatus(const QString &text);

    void print();
    void open();
    void save();
    void exportReport();
    void mail();
    void quickExport();
    void findNext();
    void findPrevious();
    void toggleOutline();
    void setUpPage();
    void editTemplate();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void singlePage();
    void facingPages();
    void allPages();
    void fullScreen();
    void outlineItemChosen(QTreeWidgetItem *item);

    std::unique_ptr<PreparedReport> m_report;
    ReportPreviewHooks m_hooks;
    bool m_loaded = false;
    QPrinter m_printer;
    QPrintPreviewWidget *m_pages = nullptr;
    QTreeWidget *m_outline = nullptr;
    QLineEdit *m_findText = nullptr;
    QSpinBox *m_pageNumber = nullptr;
    QLabel *m_pageCount = nullptr;
    QLabel *m_zoom = nullptr;
    QStatusBar *m_status = nullptr;
    QAction *m_outlineAction = nullptr;
    QAction *m_pageSetupAction = nullptr;
    QAction *m_editAction = nullptr;
    QAction *m_fullScreenAction = nullptr;
    ReportTextMatch m_match;
};
