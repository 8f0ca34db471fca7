#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFAbout;
}

// The information dialog "O programie...": the program's description,
// version, authors and the time stamp of its file.
class TFAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFAbout(QWidget *parent = nullptr);
    ~TFAbout() override;

private:
    std::unique_ptr<Ui::TFAbout> m_ui;
};
