#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
namespace Ui {
class TFUstawienia;
}

// The settings dialog "Ustawienia programu": the precision of the per-tonne
// sales rates, kept in the machine-wide registry key. The caller rereads the
// settings (DMMain.ParametryOdczytaj) after OK.
class TFUstawienia : public QDialog
{
    Q_OBJECT

public:
    explicit TFUstawienia(QWidget *parent = nullptr);
    ~TFUstawienia() override;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UstawieniaPokaz();
    void UstawieniaZapisz();

    std::unique_ptr<Ui::TFUstawienia> m_ui;
    QButtonGroup *m_wynikiSprzedazDokl;
};
