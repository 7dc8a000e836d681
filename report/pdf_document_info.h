#pragma once
// The document information of a PDF (what a viewer's "Properties" and pdfinfo show). Qt's PDF
// writer gives a title and a creator only; the report's author, the developer of the
// calculation, is added by an incremental update: a new information dictionary, a cross-reference
// section for it and a trailer pointing back to Qt's, appended after Qt's bytes, which stay as
// they are. A viewer reads the last trailer, so the new dictionary is the one shown.

#include <QByteArray>
#include <QString>
#include <optional>

namespace offdesign {

struct PdfDocumentInfo {
    QString title;
    QString author;
    QString creator;
    QString producer;
    QString creationDate;  // "D:20261216050000"; empty: none
};

// `pdf` with `info` as its document information; nothing when `pdf` does not end with a trailer
// naming its /Size and /Root and a startxref, as every PDF Qt writes does.
std::optional<QByteArray> withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info);

// A PDF text string: UTF-16BE with a byte order mark, in hexadecimal ("<FEFF…>").
QByteArray pdfTextString(const QString& text);

}  // namespace offdesign
