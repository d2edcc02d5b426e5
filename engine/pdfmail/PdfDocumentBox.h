#pragma once

#include "engine/pdfmail/PdfBox.h"

#include <memory>

namespace engine {

// The PdfBox that writes real PDF files: the page images as JPEG pictures,
// texts in the named fonts (embedded, the face fontconfig picks), link
// annotations and fillable form fields. Each page goes to the file when
// the next begins, so memory stays flat in the number of pages; the file
// replaces the path only at EndDocument.
class PdfDocumentBox : public PdfBox {
public:
    PdfDocumentBox();
    ~PdfDocumentBox() override;

    void OutputOption(int option) override;
    void FileName(const QString &path) override;
    void DocTitle(const QString &title) override;
    void PageWidth(int points) override;
    void PageHeight(int points) override;
    void DocCreator(const QString &creator) override;
    void BeginDocument() override;
    void DocumentOption(int option) override;
    void NewPage() override;
    bool EndDocument() override;
    void DrawPageImage(int option, int mode, const QImage &picture) override;
    void AddLink(int x1, int y1, int x2, int y2, const QString &address) override;
    void LineColor(platform::ColorNumber colour) override;
    void FillColor(platform::ColorNumber colour) override;
    void TextColor(platform::ColorNumber colour) override;
    void FontName(const QString &name) override;
    void FontSize(int points) override;
    void FontBold(bool on) override;
    void FontItalic(bool on) override;
    void FontUnderline(bool on) override;
    void FontStrikethru(bool on) override;
    void FontCharset(int charset) override;
    void DrawTextBox(int x1, int y1, int x2, int y2, int alignment, int option, const QString &text) override;
    void AddFormField(const QString &name, int kind, const QString &value, const QString &toolTip) override;
    void SetFieldProperty(const QString &name, int property, const QVariant &value) override;
    void PlaceFormField(const QString &name, int x, int y, int width = -1, int height = -1) override;
    void LineWidth(int width) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawPicture(int x1, int y1, int x2, int y2, const QImage &picture) override;

private:
    struct Document;
    std::unique_ptr<Document> d;
};

// Tells the user that a PDF or a mail draft could not be written.
void TellNotWritten(const QString &path, const QString &appTitle);

} // namespace engine
