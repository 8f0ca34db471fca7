#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text that the entities of an XML document add to it as Qt's readers
// read it: each reference becomes the text of its entity, with that of the
// entities named there. Qt bounds the text of one reference only (4,096
// characters): a 16 KB document naming an entity of 4,000 characters 4,000
// times held the reader for minutes, and naming it 100,000 times filled the
// memory. The references are counted in the document's text, before any is
// expanded.
namespace XmlEntities {

// Sixteen references of the longest text Qt takes: far more than the
// abbreviations of a hand-written template add, and expanded in a moment.
inline constexpr qsizetype MaxText = 16 * 4096;

// The first reference (in the document's order) past which the references
// add more than MaxText characters in all, or the first that names entities
// nested deeper than the XML readers allow: what is wrong and where
// ("... (wiersz 3, kolumna 20)"). Nothing when there is none, as when the
// document declares no entity.
std::optional<QString> FindTooMuchText(const QByteArray &document);

} // namespace XmlEntities
