// Writing and finding the XMP packet of a PDF picture.
#include "uMain_PdfScene.h"

#include <algorithm>

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString RdfNs = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString DcNs = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString XmpNs = QStringLiteral("http://ns.adobe.com/xap/1.0/");
constexpr QByteArrayView PacketStart = "<x:xmpmeta";
constexpr QByteArrayView PacketEnd = "</x:xmpmeta>";
// A picture's packet is a few kilobytes; one larger than this is not the program's.
constexpr qsizetype MaxPacket = 256 * 1024;
constexpr qint64 Chunk = 1024 * 1024;

void WriteAlt(QXmlStreamWriter& Xml, const QString& Name, const QString& Text)
{
    Xml.writeStartElement(DcNs, Name);
    Xml.writeStartElement(RdfNs, QStringLiteral("Alt"));
    Xml.writeStartElement(RdfNs, QStringLiteral("li"));
    Xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("x-default"));
    Xml.writeCharacters(Text);
    Xml.writeEndElement();
    Xml.writeEndElement();
    Xml.writeEndElement();
}

// The bytes from the first packet's start to its end, read in chunks so that a large picture
// is never held whole; empty when the file has no complete packet of a sound size.
QByteArray FindPacket(QFile& File)
{
    QByteArray Window;
    qsizetype Start = -1;
    while (!File.atEnd()) {
        // Never more than the file still holds: a buffer of a whole chunk per read would cost
        // a small picture a megabyte.
        const QByteArray Block = File.read(std::min(Chunk, std::max<qint64>(File.bytesAvailable(), 1)));
        if (Block.isEmpty())
            break;
        Window += Block;
        if (Start < 0) {
            Start = Window.indexOf(PacketStart);
            if (Start < 0) {
                Window = Window.right(PacketStart.size() - 1);
                continue;
            }
            Window.remove(0, Start);
            Start = 0;
        }
        const qsizetype End = Window.indexOf(PacketEnd);
        if (End >= 0 && End <= MaxPacket)
            return Window.left(End + PacketEnd.size());
        if (Window.size() > MaxPacket + PacketEnd.size())
            return {};
    }
    return {};
}

} // namespace

QByteArray PdfSceneMetadata(const QString& SceneText)
{
    QByteArray Body;
    QXmlStreamWriter Xml(&Body);
    Xml.setAutoFormatting(true);
    Xml.writeNamespace(QStringLiteral("adobe:ns:meta/"), QStringLiteral("x"));
    Xml.writeNamespace(RdfNs, QStringLiteral("rdf"));
    Xml.writeNamespace(DcNs, QStringLiteral("dc"));
    Xml.writeNamespace(XmpNs, QStringLiteral("xmp"));
    Xml.writeStartElement(QStringLiteral("adobe:ns:meta/"), QStringLiteral("xmpmeta"));
    Xml.writeStartElement(RdfNs, QStringLiteral("RDF"));
    Xml.writeStartElement(RdfNs, QStringLiteral("Description"));
    Xml.writeAttribute(RdfNs, QStringLiteral("about"), QString());
    WriteAlt(Xml, QStringLiteral("title"), QStringLiteral("Corvane"));
    WriteAlt(Xml, QStringLiteral("description"), SceneText);
    Xml.writeTextElement(XmpNs, QStringLiteral("CreatorTool"), QStringLiteral("Corvane"));
    Xml.writeEndDocument();
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>" + Body + "\n<?xpacket end=\"r\"?>";
}

bool ReadPdfSceneText(const QString& FileName, QString& SceneText, QString& Problem)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly)) {
        Problem = File.errorString();
        return false;
    }
    QXmlStreamReader Xml(FindPacket(File));
    bool InDescription = false;
    while (!Xml.atEnd()) {
        Xml.readNext();
        if (!Xml.isStartElement())
            continue;
        if (Xml.namespaceUri() == DcNs && Xml.name() == QLatin1String("description"))
            InDescription = true;
        else if (InDescription && Xml.namespaceUri() == RdfNs && Xml.name() == QLatin1String("li")) {
            SceneText = Xml.readElementText();
            break;
        }
    }
    if (Xml.hasError() && Xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        Problem = Xml.errorString();
        return false;
    }
    return true;
}
