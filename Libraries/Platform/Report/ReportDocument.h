#pragma once

#include "Report/RichTextSize.h"

#include <QImage>
#include <QSet>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>

#include <optional>

// A document of the report layer. Every picture and style sheet its text
// names is read through FileContent: a regular file of a disk's file system
// only, up to a bound, so that no name (a pipe, a device, a file the kernel
// makes as it is read, a huge file) holds the program or fills its memory;
// anything else shows as a missing picture, or imports nothing. What one
// document reads and decodes is bounded as well, however many names its text
// holds, and so are the fonts its style sheets name.
class ReportDocument : public QTextDocument
{
public:
    // A picture or style sheet file; a company's logo is a small part of it.
    static constexpr qint64 MaxResourceFileSize = 16 * 1024 * 1024;
    // A picture's pixels: a page of A4 scanned at 300 dpi has half of it. A
    // picture is decoded within it, whatever size its file tells.
    static constexpr qint64 MaxPicturePixels = 4096 * 4096;
    // What one document reads and decodes of all its resources, in bytes.
    static constexpr qint64 MaxResourceBytes = 256 * 1024 * 1024;
    // Style sheets one document imports.
    static constexpr int MaxStyleSheets = 16;
    // The reader matches every selector of the style sheets against every
    // element: their product, a second's work.
    static constexpr qint64 MaxStyleMatches = 10'000'000;
    // The largest dimension a format of the text gives anything (a margin,
    // a font, a line's height, a border, an indent), in pixels, points or
    // per cent: larger than any page, and small enough that no line moves
    // the next by more than Qt's layout can count.
    static constexpr double MaxDimension = 10'000;

    explicit ReportDocument(QObject *parent = nullptr);

    // Sets the rich text; the style sheets it imports are read only while
    // their selectors, with its own, stay within MaxStyleMatches.
    void SetHtml(const QString &html);
    // Scales every picture larger than the box down to fit it, keeping its
    // shape: its size given in the text, or its own.
    void FitPictures(const QSizeF &box);
    // Takes every resource from the source (a document this one holds a
    // part of, or whose pages it heads), which outlives it: what one
    // printout reads and decodes is read and decoded once, within one bound.
    void SetResourceSource(const QTextDocument *source) { m_source = source; }
    // The largest dimension the text's formats give: a number of
    // MaxDimension's kinds, or infinity where one is no number.
    double LargestDimension() const;

    // The picture a name of the text stands for; null when it is missing.
    QImage Picture(const QUrl &name) const;

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QVariant picture(const QUrl &name);
    QVariant styleSheet(const QUrl &name);
    std::optional<QByteArray> read(const QUrl &name);
    QImage decoded(const QByteArray &bytes);
    QSizeF pictureSize(const QTextImageFormat &format) const;

    const QTextDocument *m_source = nullptr;
    qint64 m_bytesLeft = MaxResourceBytes;
    int m_styleSheets = 0;
    qint64 m_elements = 0;
    qint64 m_selectors = 0;
    RichTextSize::Fonts m_fonts;
    QSet<QUrl> m_missing;
};
