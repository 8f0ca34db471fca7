#pragma once

#include "Ui/Storage/PmAppStorage.h"
#include "Ui/Storage/PmFormStore.h"

#include <QPointer>

// The form store of the program's windows and frames: its values live in the
// per-user settings storage under AppStoragePath ("Main\",
// "Obliczenia\Wyniki\", "%FORM_NAME%\"), in which "%FORM_NAME%" and
// "%OWNER_NAME%" stand for the names of the form and of the owner. A value's
// path is AppStoragePath followed by its ident.
class TPmFormStorage : public TPmFormStore
{
    Q_OBJECT
    Q_PROPERTY(QString AppStoragePath READ AppStoragePath WRITE SetAppStoragePath)
    Q_PROPERTY(TPmAppIniFileStorage *AppStorage READ AppStorage WRITE SetAppStorage)

public:
    Q_INVOKABLE explicit TPmFormStorage(QObject *owner = nullptr);

    QString AppStoragePath() const { return Section(); }
    void SetAppStoragePath(const QString &path) { SetSection(path); }
    // Freeing the storage clears the reference.
    TPmAppIniFileStorage *AppStorage() const { return m_appStorage; }
    void SetAppStorage(TPmAppIniFileStorage *storage) { m_appStorage = storage; }

    using TPmFormStore::DoEraseSection;
    using TPmFormStore::DoReadSection;
    using TPmFormStore::DoReadString;
    using TPmFormStore::DoWriteString;
    QString DoReadString(const QString &section, const QString &ident, const QString &defaultValue) override;
    void DoWriteString(const QString &section, const QString &ident, const QString &value) override;
    QStringList DoReadSection(const QString &section) override;
    void DoEraseSection(const QString &section) override;

protected:
    QString ResolveSection(const QString &section) const override;
    // A window of which nothing was stored stays as it is (a document
    // window maximised, say).
    bool DefaultStateApplied() const override { return false; }
    void WithinSave(const std::function<void()> &work) override;

private:
    QPointer<TPmAppIniFileStorage> m_appStorage;
};
