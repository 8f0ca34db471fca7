/*
 * A search dialog over a TDBGridEh: the user types a text, picks one listed column or all columns,
 * a direction and whole-cell matching. Each press of the find button packs these into
 * TDBGridEhFindParams for the grid's FindText. Prepare refills the column list from the grid's
 * sections, keeping the earlier choice where it is still listed, and focuses the text. The find
 * button is enabled only while the text is not empty.
 */
#include "DbWidgets/DBGridEhFindDialog.h"

#include "DbWidgets/DBGridEh.h"
#include "DbWidgets/DbWidgetsTexts.h"
#include "Rtl/RtlTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDBGridEhFindDialog::TDBGridEhFindDialog(TDBGridEh *grid)
    : QDialog(grid), m_grid(grid), m_text(new QLineEdit(this)), m_column(new QComboBox(this)),
      m_down(new QRadioButton(DbWidgetsTexts::SFindDown, this)), m_up(new QRadioButton(DbWidgetsTexts::SFindUp, this)),
      m_wholeCell(new QCheckBox(DbWidgetsTexts::SFindWholeCell, this)),
      m_find(new QPushButton(DbWidgetsTexts::SFindNext, this))
{
    setObjectName(QStringLiteral("DBGridEhFindDialog"));
    setWindowTitle(DbWidgetsTexts::SFindCaption);
    m_text->setObjectName(QStringLiteral("edSzukanyTekst"));
    m_column->setObjectName(QStringLiteral("cbKolumna"));
    m_down->setChecked(true);
    auto *close = new QPushButton(DbWidgetsTexts::SFindClose, this);
    m_find->setDefault(true);
    // The text starts empty, so Find starts disabled; the textChanged connection below keeps it in
    // step.
    m_find->setEnabled(false);

    auto *fields = new QFormLayout;
    fields->addRow(DbWidgetsTexts::SFindText, m_text);
    fields->addRow(DbWidgetsTexts::SFindColumn, m_column);
    auto *direction = new QHBoxLayout;
    direction->addWidget(m_down);
    direction->addWidget(m_up);
    direction->addStretch();
    fields->addRow(DbWidgetsTexts::SFindDirection, direction);
    fields->addRow(QString(), m_wholeCell);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_find);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &text) { m_find->setEnabled(!text.isEmpty()); });
    connect(m_find, &QPushButton::clicked, this, &TDBGridEhFindDialog::FindNext);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TDBGridEhFindDialog::Prepare()
{
    // The chosen field name is kept before clearing; if it is no longer listed, findData returns
    // -1 and max turns that into entry 0, all columns.
    const QString chosen = m_column->currentData().toString();
    m_column->clear();
    // The all-columns entry carries an empty field name, which FindNext passes on as FieldName.
    m_column->addItem(DbWidgetsTexts::SFindAllColumns, QString());
    // Hidden columns and columns without a field name are left out of the list.
    for (int section = 0; section < m_grid->Columns()->Count(); ++section) {
        const TColumnEh *column = m_grid->ColumnOfSection(section);
        if (column->Visible() && !column->FieldName().isEmpty())
            m_column->addItem(column->Title().Caption(), column->FieldName());
    }
    m_column->setCurrentIndex(std::max(0, m_column->findData(chosen)));
    // Only an empty text is filled from the grid's last find parameters, so a text typed earlier
    // stays.
    if (m_text->text().isEmpty())
        m_text->setText(m_grid->FindParams().Text);
    m_text->selectAll();
    m_text->setFocus();
}

bool TDBGridEhFindDialog::FindNext()
{
    TDBGridEhFindParams params;
    params.Text = m_text->text();
    params.FieldName = m_column->currentData().toString();
    params.Down = m_down->isChecked();
    params.WholeCell = m_wholeCell->isChecked();
    // On failure an information box names the searched text and false is returned; the dialog
    // stays open.
    if (m_grid->FindText(params))
        return true;
    QMessageBox box(QMessageBox::Information, RtlTexts::SMsgDlgInformation,
                    DbWidgetsTexts::SFindNotFound.arg(params.Text), QMessageBox::Ok, this);
    box.exec();
    return false;
}
