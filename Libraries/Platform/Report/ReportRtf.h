#pragma once

#include <QByteArray>

class PreparedReport;

// The prepared report as an RTF document laid out as its pages: the paper,
// margins and page breaks of the layout, each page a section with its own
// page header and footer, paragraphs and tables with their fonts, borders
// and shading, pictures as PNG.
QByteArray RtfDocument(const PreparedReport &report);
