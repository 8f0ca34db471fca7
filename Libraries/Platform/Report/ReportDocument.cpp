#include "Report/ReportDocument.h"

#include "Report/RichTextSize.h"

#include "Rtl/FileContent.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <vector>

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
    setHtml(html);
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
    if ((m_selectors + selectors) * m_elements > MaxStyleMatches)
        return QByteArray();
    m_selectors += selectors;
    return *bytes;
}

std::optional<QByteArray> ReportDocument::read(const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return dataUrlBytes(name);
    const QString path = localPath(name);
    if (path.isEmpty())
        return std::nullopt;
    const FileContent file(path, std::min(MaxResourceFileSize, m_bytesLeft));
    if (file.Result() != FileContent::Outcome::Read)
        return std::nullopt;
    m_bytesLeft -= file.Bytes().size();
    return file.Bytes();
}

// The picture, when its size is known before it is decoded and it fits the
// bounds.
QImage ReportDocument::decoded(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isEmpty() || pixels > MaxPicturePixels || pixels * 4 > m_bytesLeft)
        return QImage();
    // As the pixmap holds it, whatever the file's depth.
    m_bytesLeft -= pixels * 4;
    return reader.read();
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
