#pragma once

#include <QWidget>

class QAction;
class QTextBrowser;

// The program's help in a window of its own, so that it shows without a web
// browser: the HTML pages of the help folder in a text browser, with the
// contents page and the way back and forward.
class TfPomoc : public QWidget
{
    Q_OBJECT

public:
    explicit TfPomoc(QWidget *parent = nullptr);

    // The page of a topic, with the contents page the window goes home to;
    // a page that cannot be read shows a message saying so.
    void StronaPokaz(const QString &AStrona, const QString &ASpisTresci);

    QTextBrowser *Przegladarka() const { return m_przegladarka; }
    QAction *aSpisTresci() const { return m_aSpisTresci; }

private:
    QTextBrowser *m_przegladarka;
    QAction *m_aSpisTresci;
    QAction *m_aWstecz;
    QAction *m_aDalej;
    QString m_spisTresci;
};
