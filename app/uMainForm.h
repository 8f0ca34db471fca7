#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class TfMainForm;
}

// The main window: the program's title and a menu with the settings, the
// information dialog and closing.
class TfMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfMainForm(QWidget *parent = nullptr);
    ~TfMainForm() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AUstawieniaExecute();
    void AOProgramieExecute();

    std::unique_ptr<Ui::TfMainForm> m_ui;
};

// The program-wide main window; set while it exists.
extern TfMainForm *fMainForm;
