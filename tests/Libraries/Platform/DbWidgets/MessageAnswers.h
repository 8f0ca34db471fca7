#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Answers with OK every message box that opens while it lives, as a user
// would, and keeps the boxes' texts.
class MessageAnswers
{
public:
    MessageAnswers()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(10);
    }
    QStringList &Texts() { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};
