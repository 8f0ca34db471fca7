#pragma once

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

// How deep the elements of an XML document the program reads may nest. A
// reader that walks the document recurses once per level, and Qt's document
// tree takes time quadratic in the depth to build: a document nested
// deeper than any the program writes is refused before either happens.
namespace XmlNesting {

// Far deeper than the program's files go (a correction's modification's
// executor, a printout's bands), far shallower than the stack allows.
inline constexpr int MaxDepth = 256;

// What is wrong, for a message that names the document.
QString TooDeepText();

// Reads the document as a stream, building nothing, up to the first element
// nested deeper than MaxDepth or past the most elements given, the first
// entity that expands beyond what Qt's readers take, or the first place
// where its entities, or the defaults its document type declaration gives
// the attributes, add more text than XmlEntities::MaxText: what is wrong and
// where ("... (wiersz 3, kolumna 20)"). Nothing when none is; also when the
// text stops being XML otherwise, which the reader's parser then reports.
std::optional<QString> FindTooDeep(const QByteArray &document,
                                   qsizetype maxElements = std::numeric_limits<qsizetype>::max());

} // namespace XmlNesting
