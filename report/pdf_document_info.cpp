/*
 * Appends a document information dictionary to a finished PDF without touching its existing bytes.
 * withDocumentInfo finds the last trailer's values by pattern, then writes an object, a one-entry
 * cross-reference section and a new trailer, noting byte offsets as it goes.
 */
#include "report/pdf_document_info.h"

#include <QRegularExpression>

namespace offdesign {
namespace {

// The last match of `pattern` in `text`.
std::optional<QRegularExpressionMatch> lastMatch(const QString& text, const QString& pattern) {
    std::optional<QRegularExpressionMatch> last;
    QRegularExpressionMatchIterator matches = QRegularExpression(pattern).globalMatch(text);
    while (matches.hasNext()) last = matches.next();
    return last;
}

}  // namespace

QByteArray pdfTextString(const QString& text) {
    QByteArray hex = "<FEFF";
    // Each UTF-16 unit becomes four hex digits, "G" giving 0047. A character beyond the basic
    // plane arrives as two surrogates and is written as two units.
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

std::optional<QByteArray> withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info) {
    // Only the last trailer matters; it is within the file's last kilobytes.
    const qsizetype tailStart = std::max<qsizetype>(0, pdf.size() - 4096);
    // Latin-1 maps every byte to one character, so binary data in the tail cannot upset the
    // search.
    const QString tail = QString::fromLatin1(pdf.mid(tailStart));
    const auto size = lastMatch(tail, R"(/Size\s+(\d+))");
    const auto root = lastMatch(tail, R"(/Root\s+(\d+)\s+(\d+)\s+R)");
    const auto startxref = lastMatch(tail, R"(startxref\s+(\d+)\s+%%EOF\s*$)");
    if (!size || !root || !startxref) return std::nullopt;
    bool ok = false;
    // /Size is one more than the highest object number, hence the first free one. With /Size 42
    // the new object is 42 and the new trailer says 43.
    const long long objectNumber = size->captured(1).toLongLong(&ok);
    if (!ok || objectNumber <= 0) return std::nullopt;

    QByteArray update = pdf;
    if (!update.endsWith('\n')) update += '\n';
    // The offset must be taken after the line end is added and before the object is written,
    // because the cross-reference entry has to point at the object's first digit.
    const qsizetype objectOffset = update.size();
    update += QByteArray::number(objectNumber) + " 0 obj\n<<\n";
    const auto entry = [&update](const char* key, const QString& value) {
        // Empty values leave their key out altogether.
        if (!value.isEmpty()) update += "/" + QByteArray(key) + " " + pdfTextString(value) + "\n";
    };
    entry("Title", info.title);
    entry("Author", info.author);
    entry("Creator", info.creator);
    entry("Producer", info.producer);
    if (!info.creationDate.isEmpty())
        update += "/CreationDate (" + info.creationDate.toLatin1() + ")\n";
    update += ">>\nendobj\n";
    const qsizetype xrefOffset = update.size();
    // Each entry of the section is exactly 20 bytes, its line end included.
    update += "xref\n" + QByteArray::number(objectNumber) + " 1\n" +
              QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    // /Prev holds the old startxref value, through which a reader still finds all the earlier
    // objects.
    update += "trailer\n<<\n/Size " + QByteArray::number(objectNumber + 1) + "\n/Root " +
              root->captured(1).toLatin1() + " " + root->captured(2).toLatin1() + " R\n/Info " +
              QByteArray::number(objectNumber) + " 0 R\n/Prev " +
              startxref->captured(1).toLatin1() + "\n>>\nstartxref\n" +
              QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return update;
}

}  // namespace offdesign
