/*
 * Checks TPmPropertyConverter, which maps old property names onto new property paths and then
 * streams a value into whatever the path names. Converted and ConvertedPart give it somewhere to
 * write. Converted has a published int and a published nested object. The nested object has a
 * published string and a Height string that only its own DefineProperties can reach. The first
 * test checks how names match patterns. The second checks what Read returns and what it writes for
 * each kind of target.
 */
#include "Data/PmComponents.h"

#include "Rtl/BinaryFiler.h"
#include "Rtl/PublishedProperties.h"

#include <gtest/gtest.h>

namespace {

// Name is published through Q_PROPERTY, but Height is not, so a path ending in Height can only be
// served by the DefineProperties hook below.
class ConvertedPart : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)

public:
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // Read only through the object's own definitions.
    QString Height;

    void DefineProperties(TFiler *filer) override
    {
        // The reader lambda stores the streamed string in Height, which is how the converter's
        // "Part.Height" path gets a value with no published property behind it.
        filer->DefineProperty(QStringLiteral("Height"), [this](TReader &reader) { Height = reader.ReadString(); },
                              {}, false);
    }

private:
    QString m_name;
};

class Converted : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(int ColumnsWidth READ ColumnsWidth WRITE SetColumnsWidth)
    Q_PROPERTY(ConvertedPart *Part READ Part)

public:
    int ColumnsWidth() const { return m_columnsWidth; }
    void SetColumnsWidth(int width) { m_columnsWidth = width; }
    // Part is a read-only object property returning the embedded member, so a path such as
    // "Part.Name" resolves into m_part itself.
    ConvertedPart *Part() { return &m_part; }

private:
    int m_columnsWidth = 0;
    ConvertedPart m_part;
};

} // namespace

TEST(TPmPropertyConverter, OldNamesFindTheirNewPaths)
{
    TPmPropertyConverter converter;
    // A pattern ending in "*" matches by prefix, and the rest of the old name is appended to the
    // new one: "KolumnyWidth" becomes "Columns" + "Width". Matching ignores case but keeps the old
    // name's case in the appended rest, so "kolumnyWIDTH" gives "ColumnsWIDTH".
    converter.AddMap(QStringLiteral("Kolumny*"), QStringLiteral("Columns"));
    converter.AddMap(QStringLiteral("Tytul"), QStringLiteral("Part.Name"));
    // As the cases show, a pattern that is just "*" matches only the name "*", so "Tytulik" still
    // gets an empty path. The exact pattern "Tytul" also matches "TYTUL".
    converter.AddMap(QStringLiteral("*"), QStringLiteral("Wszystko"));
    struct Case
    {
        const char *oldName;
        const char *newPath;
    };
    for (const Case &c : {Case{"KolumnyWidth", "ColumnsWidth"}, Case{"kolumnyWIDTH", "ColumnsWIDTH"},
                          Case{"TYTUL", "Part.Name"}, Case{"Tytulik", ""}, Case{"*", "Wszystko"}})
        EXPECT_EQ(converter.Convert(QString::fromLatin1(c.oldName)), QString::fromLatin1(c.newPath)) << c.oldName;
}

TEST(TPmPropertyConverter, ReadsTheValueIntoTheNewPropertyOrReportsAMissingOne)
{
    TPmPropertyConverter converter;
    converter.AddMap(QStringLiteral("Kolumny*"), QStringLiteral("Columns"));
    converter.AddMap(QStringLiteral("Tytul"), QStringLiteral("Part.Name"));
    converter.AddMap(QStringLiteral("Wysokosc"), QStringLiteral("Part.Height"));
    converter.AddMap(QStringLiteral("Dalej"), QStringLiteral("Brak.Name"));
    converter.AddMap(QStringLiteral("Kolor"), QStringLiteral("Color"));
    Converted object;
    // Read returns true once the old name has a map, and writes through the path. A mapped path
    // whose first step ("Brak") names no property is still consumed with true. A name with no map
    // returns false. A map to a top-level property that does not exist ("Color") throws an
    // Exception that names the missing property.
    EXPECT_TRUE(converter.Read(&object, QStringLiteral("KolumnyWidth"), 120, nullptr));
    EXPECT_EQ(object.ColumnsWidth(), 120);
    EXPECT_TRUE(converter.Read(&object, QStringLiteral("Tytul"), QStringLiteral("Towary"), nullptr));
    EXPECT_EQ(object.Part()->Name(), QStringLiteral("Towary"));
    EXPECT_TRUE(converter.Read(&object, QStringLiteral("Wysokosc"), QStringLiteral("-11"), nullptr));
    EXPECT_EQ(object.Part()->Height, QStringLiteral("-11")) << "read by the part's own definitions";
    EXPECT_TRUE(converter.Read(&object, QStringLiteral("Dalej"), QStringLiteral("x"), nullptr)) << "consumed, read nowhere";
    EXPECT_FALSE(converter.Read(&object, QStringLiteral("Nieznana"), 1, nullptr));
    try {
        converter.Read(&object, QStringLiteral("Kolor"), 5, nullptr);
        ADD_FAILURE() << "no refusal";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Własność: Color nie istnieje lub nie jest typu published."));
    }
}

#include "PmComponentsTest.moc"
