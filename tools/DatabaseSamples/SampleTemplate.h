#pragma once

#include <QByteArray>
#include <QString>

// The sample calculation template of the contracts database: two positions
// of coal from a station of the sample distance network to two ports, as
// the positions table streams them.
QByteArray SampleTemplateStream();

// The contracts sample script with its one template statement written anew
// from SampleTemplateStream. Raises Exception unless the script has exactly
// one such statement.
QString WithSampleTemplate(const QString &contractsSample, const QString &scriptName);
