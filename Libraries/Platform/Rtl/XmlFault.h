#pragma once

#include <QString>

// What is wrong with a text that is not well-formed XML, said in Polish. Qt's
// readers say it in their own English words (the stream reader's and the
// document builder's), which Debian's Polish catalogue leaves untranslated.
namespace XmlFault {

// The Polish description of the reader's message ("w tym miejscu powinno
// wystąpić ';', a jest '<'"); a message not known here is named only as a
// fault of the XML, never in English.
QString Description(const QString &readerMessage);

} // namespace XmlFault
