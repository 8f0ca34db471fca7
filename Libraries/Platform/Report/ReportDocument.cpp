#include "Report/ReportDocument.h"

#include "Report/PageTextBounds.h"

#include "Rtl/FileContent.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLength>

#include <algorithm>
#include <cmath>
#include <vector>

#include <sys/statfs.h>

namespace {

// What a picture that cannot be shown shows: a crossed frame.
QPixmap missingPicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, 15, 15);
    painter.setPen(Qt::red);
    painter.drawLine(3, 3, 12, 12);
    painter.drawLine(3, 12, 12, 3);
    return pixmap;
}

// The bytes a data: URL holds ("data:[type][;base64],payload").
QByteArray dataUrlBytes(const QUrl &url)
{
    const QByteArray text = QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme));
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return QByteArray();
    const QByteArray payload = text.mid(comma + 1);
    return text.left(comma).trimmed().toLower().endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

// Whether the file lies on a file system that holds its files on a disk: one
// of the kernel's own (/proc, /sys) has no blocks, and its files are made as
// they are read, some of them never (/proc/kmsg waits for the kernel).
bool onADisk(const QString &path)
{
    struct statfs system = {};
    return ::statfs(QFile::encodeName(path).constData(), &system) == 0 && system.f_blocks > 0;
}

// The file a name stands for; a relative name with no base folder is the
// current folder's, as Qt's documents read it.
QString localPath(const QUrl &name)
{
    if (name.isLocalFile())
        return name.toLocalFile();
    if (!name.isRelative())
        return QString();
    QUrl file = name;
    file.setScheme(QStringLiteral("file"));
    return file.toLocalFile();
}

// What the picture decoders may allocate while the object lives: a decoder
// reads the size of the picture from the file, which need not tell the size
// of what it holds (an icon that holds a larger picture).
class AllocationLimit
{
public:
    explicit AllocationLimit(qint64 bytes) : m_before(QImageReader::allocationLimit())
    {
        // In megabytes; 0 would be none.
        QImageReader::setAllocationLimit(int(std::max<qint64>(bytes >> 20, 1)));
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_before); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    const int m_before;
};

qint64 pixelBytes(const QSize &size)
{
    // As the pixmap holds it, whatever the file's depth.
    return qint64(size.width()) * size.height() * 4;
}

// The dimensions a format gives, as pixels, points or per cent; the indents
// in steps of the document's. A picture's are not: FitPictures makes it no
// larger than the page (and a document keeps every format it had).
double largestDimension(const QTextFormat &format, double indentWidth)
{
    static const int lengths[] = {
        QTextFormat::BlockTopMargin,        QTextFormat::BlockBottomMargin,     QTextFormat::BlockLeftMargin,
        QTextFormat::BlockRightMargin,      QTextFormat::TextIndent,            QTextFormat::LineHeight,
        QTextFormat::BlockTrailingHorizontalRulerWidth, QTextFormat::FontLetterSpacing, QTextFormat::FontWordSpacing,
        QTextFormat::FontPointSize,         QTextFormat::FontPixelSize,         QTextFormat::TextBaselineOffset,
        QTextFormat::FrameBorder,           QTextFormat::FrameMargin,           QTextFormat::FramePadding,
        QTextFormat::FrameWidth,            QTextFormat::FrameHeight,           QTextFormat::FrameTopMargin,
        QTextFormat::FrameBottomMargin,     QTextFormat::FrameLeftMargin,       QTextFormat::FrameRightMargin,
        QTextFormat::TableColumnWidthConstraints, QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding,
        QTextFormat::TableCellTopPadding,   QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding,
        QTextFormat::TableCellRightPadding, QTextFormat::TableCellTopBorder,    QTextFormat::TableCellBottomBorder,
        QTextFormat::TableCellLeftBorder,   QTextFormat::TableCellRightBorder,
    };
    const auto magnitude = [](const QVariant &value) {
        if (value.userType() == qMetaTypeId<QTextLength>())
            return std::abs(value.value<QTextLength>().rawValue());
        if (value.userType() == qMetaTypeId<QList<QTextLength>>()) {
            double largest = 0;
            for (const QTextLength &length : value.value<QList<QTextLength>>())
                largest = std::max(largest, std::abs(length.rawValue()));
            return largest;
        }
        return std::abs(value.toDouble());
    };
    double largest = 0;
    for (const int property : lengths) {
        if (format.hasProperty(property))
            largest = std::max(largest, magnitude(format.property(property)));
    }
    for (const int indent : {QTextFormat::BlockIndent, QTextFormat::ListIndent})
        largest = std::max(largest, std::abs(format.intProperty(indent) * indentWidth));
    // No number, no size.
    return std::isnan(largest) ? std::numeric_limits<double>::infinity() : largest;
}

} // namespace

ReportDocument::ReportDocument(QObject *parent)
    : QTextDocument(parent)
{
    // A printout is never edited.
    setUndoRedoEnabled(false);
}

void ReportDocument::SetHtml(const QString &html)
{
    const RichTextSize::Measure measure = RichTextSize::Of(html);
    m_elements = std::max<qint64>(measure.Elements, 1);
    m_selectors = measure.StyleSelectors;
    m_fonts = measure.NamedFonts;
    setHtml(html);
}

double ReportDocument::LargestDimension() const
{
    double largest = 0;
    for (const QTextFormat &format : allFormats())
        largest = std::max(largest, largestDimension(format, indentWidth()));
    return largest;
}

QVariant ReportDocument::loadResource(int type, const QUrl &name)
{
    if (m_source)
        return m_source->resource(type, name);
    QVariant resource;
    if (type == ImageResource)
        resource = picture(name);
    else if (type == StyleSheetResource)
        resource = styleSheet(name);
    // A name read once is not read again, found or not.
    if (resource.isValid())
        addResource(type, name, resource);
    return resource;
}

// Never null: Qt's own handler of pictures reads the file itself, unbounded,
// for a name whose resource is none.
QVariant ReportDocument::picture(const QUrl &name)
{
    const std::optional<QByteArray> bytes = read(name);
    const QImage image = bytes ? decoded(*bytes) : QImage();
    if (image.isNull()) {
        m_missing.insert(name);
        return missingPicture();
    }
    return QPixmap::fromImage(image);
}

// An empty style sheet where none is read: the reader imports nothing.
QVariant ReportDocument::styleSheet(const QUrl &name)
{
    if (m_styleSheets >= MaxStyleSheets)
        return QByteArray();
    ++m_styleSheets;
    const std::optional<QByteArray> bytes = read(name);
    if (!bytes)
        return QByteArray();
    const qint64 selectors = bytes->count('{') + bytes->count(',');
    RichTextSize::Fonts fonts = m_fonts;
    fonts.Add(RichTextSize::FontsDeclaredIn(QString::fromUtf8(*bytes)));
    if ((m_selectors + selectors) * m_elements > MaxStyleMatches || fonts.Count() > PageTextBounds::MaxFonts)
        return QByteArray();
    m_selectors += selectors;
    m_fonts = std::move(fonts);
    return *bytes;
}

std::optional<QByteArray> ReportDocument::read(const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return dataUrlBytes(name);
    const QString path = localPath(name);
    if (path.isEmpty() || !onADisk(path))
        return std::nullopt;
    const FileContent file(path, std::min(MaxResourceFileSize, m_bytesLeft));
    if (file.Result() != FileContent::Outcome::Read)
        return std::nullopt;
    m_bytesLeft -= file.Bytes().size();
    return file.Bytes();
}

// The picture, when the size its file tells and the size it is decoded to
// both fit the bounds; it is decoded within them.
QImage ReportDocument::decoded(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const qint64 allowed = std::min(MaxPicturePixels * 4, m_bytesLeft);
    const QSize told = reader.size();
    if (told.isEmpty() || pixelBytes(told) > allowed)
        return QImage();
    QImage image;
    {
        const AllocationLimit limit(allowed);
        image = reader.read();
    }
    if (image.isNull() || pixelBytes(image.size()) > allowed)
        return QImage();
    m_bytesLeft -= pixelBytes(image.size());
    return image;
}

QImage ReportDocument::Picture(const QUrl &name) const
{
    const QVariant resource = this->resource(ImageResource, name);
    if (m_missing.contains(baseUrl().resolved(name)) || resource.userType() != QMetaType::QPixmap)
        return QImage();
    return resource.value<QPixmap>().toImage();
}

void ReportDocument::FitPictures(const QSizeF &box)
{
    struct Fitted
    {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    std::vector<Fitted> fitted;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QSizeF size = pictureSize(format);
            if (size.width() <= box.width() && size.height() <= box.height())
                continue;
            // A size that is no number, or endless, fills the box.
            const double scale = std::min(box.width() / size.width(), box.height() / size.height());
            const bool keepsShape = scale > 0 && std::isfinite(size.width()) && std::isfinite(size.height());
            format.setWidth(keepsShape ? size.width() * scale : box.width());
            format.setHeight(keepsShape ? size.height() * scale : box.height());
            fitted.push_back({fragment.position(), fragment.length(), format});
        }
    }
    for (const Fitted &picture : fitted) {
        QTextCursor cursor(this);
        cursor.setPosition(picture.Position);
        cursor.setPosition(picture.Position + picture.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.Format);
    }
}

// The size the layout gives the picture: as the text gives it, a side
// missing there in the shape of the picture's own size.
QSizeF ReportDocument::pictureSize(const QTextImageFormat &format) const
{
    const bool hasWidth = format.hasProperty(QTextFormat::ImageWidth);
    const bool hasHeight = format.hasProperty(QTextFormat::ImageHeight);
    if (hasWidth && hasHeight)
        return QSizeF(format.width(), format.height());
    const QSizeF own = resource(ImageResource, QUrl(format.name())).value<QPixmap>().size();
    if (hasWidth)
        return QSizeF(format.width(), format.width() * own.height() / own.width());
    if (hasHeight)
        return QSizeF(format.height() * own.width() / own.height(), format.height());
    return own;
}
