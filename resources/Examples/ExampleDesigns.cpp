// Writes the example designs that Help > Tutorials... lists into the folder
// given as the only argument: small designs of this system's own, made
// through the design model and written by the design file writer. Run at
// build time; the designer ships the folder beside itself.

#include "designer/designfile/DesignFile.h"
#include "designer/model/Design.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace designer;

namespace {

// Places objects on a page, each kind at its next index as the add tools
// number them.
class Builder {
public:
    explicit Builder(QString title)
    {
        d.Form.Caption = std::move(title);
        // The examples have the navigation strip's New Record button and
        // no New Record button of their own on the page.
        d.Command1[0].Tables.Page = designer::NotPlaced;
        d.Command1[0].Visible = false;
    }

    void Label(int page, float x, float y, const QString &caption, bool bold = false)
    {
        // Each add method takes the next index of its kind and copies index 0 over it as the
        // default object, then sets what differs; setting a value before the copy would lose it.
        const int i = ++d.Title.ObjectCount;
        designer::Label &l = d.Title[i];
        l = d.Title[0];
        l.Caption = caption;
        l.Font.Bold = bold;
        // Bold labels serve as headings at size 12, and plain ones as captions at size 9.
        l.Font.Size = bold ? 12 : 9;
        l.Place.Left = x;
        l.Place.Top = y;
        Place(l, page);
        // Print is set after Place, which touches only Page and Visible; labels take no tab stop.
        l.Tables.Print = 1;
    }

    // Returns the field's index so that a formula can name the field as F followed by that index,
    // as Invoice does.
    int Field(int page, float x, float y, float width, const QString &name, int type = platform::TypeText,
              const QString &formula = {})
    {
        const int i = ++d.nameing.ObjectCount;
        FieldBox &f = d.nameing[i];
        f = d.nameing[0];
        // The frame surrounds the field by 3 on every side: a field at x 110 with width 220 gets a
        // frame at 107 with width 226. The height comes from the template.
        f.Place = Rect{x, y, width, f.Place.Height};
        f.Frame.Place = Rect{x - 3, y - 3, width + 6, f.Place.Height + 6};
        f.Tag = name;
        f.FieldType = type;
        f.FieldScript = formula;
        f.Alignment = platform::IsNumberType(type) ? 1 : 0;
        // Only fields, memos, combos and check boxes take tab stops, numbered in the order they
        // are added across all pages.
        f.Tables.TabOrder = ++m_tab;
        Place(f, page);
        return i;
    }

    void Memo(int page, float x, float y, float width, float height, const QString &name)
    {
        // When ObjectCount is below DocumentBoxMemo the index is lifted past it, so a memo never
        // takes an index at or below DocumentBoxMemo; ObjectCount is then set to the new index.
        const int i = std::max(d.notes.ObjectCount, DocumentBoxMemo) + 1;
        d.notes.ObjectCount = i;
        MemoBox &m = d.notes[i];
        m = d.notes[0];
        m.Place = Rect{x, y, width, height};
        m.Frame.Place = Rect{x - 3, y - 3, width + 6, height + 6};
        m.Tag = name;
        m.Tables.Print = 1;
        m.Tables.TabOrder = ++m_tab;
        Place(m, page);
    }

    void Combo(int page, float x, float y, const QString &name, const QStringList &items)
    {
        const int i = ++d.cbedit.ObjectCount;
        ComboBox &c = d.cbedit[i];
        c = d.cbedit[0];
        c.Place.Left = x;
        c.Place.Top = y;
        // The combo's frame is 1 larger on each side, using the template's own width and height.
        c.Frame.Place = Rect{x - 1, y - 1, c.Place.Width + 2, c.Place.Height + 2};
        c.Tag = name;
        c.MaxLength = 30;
        c.Items = items;
        c.Enabled = false;
        c.Tables.Print = 1;
        c.Tables.TabOrder = ++m_tab;
        Place(c, page);
    }

    void Check(int page, float x, float y, const QString &name)
    {
        const int i = ++d.Checkbox.ObjectCount;
        CheckBox &k = d.Checkbox[i];
        // Check boxes start from CheckTemplate() rather than from index 0 of their list.
        k = CheckTemplate();
        k.Place.Left = x;
        k.Place.Top = y;
        k.Tag = name;
        k.Appearance = 1;
        k.Tables.Print = 1;
        k.Tables.TabOrder = ++m_tab;
        Place(k, page);
    }

    void Line(int page, float x1, float y, float x2)
    {
        const int i = ++d.LineXY.ObjectCount;
        designer::Line &l = d.LineXY[i];
        l = d.LineXY[0];
        // Y1 and Y2 take the same y, so every line drawn here is horizontal.
        l.X1 = x1;
        l.Y1 = y;
        l.X2 = x2;
        l.Y2 = y;
        l.Tables.Print = 1;
        Place(l, page);
    }

    // Page captions are indexed by page number, as LendingList names pages 0 and 1.
    void PageCaption(int page, const QString &caption) { d.Form.PageCaption[size_t(page)] = caption; }

    Design d;

private:
    template <typename T>
    void Place(T &o, int page)
    {
        o.Tables.Page = page;
        // Only objects on page 0 start visible; those on other pages, such as LendingList's page
        // 1, start hidden.
        o.Visible = page == 0;
    }
    int m_tab = 0;
};

Design AddressBook()
{
    Builder b(QStringLiteral("Address Book"));
    b.Label(0, 24, 16, QStringLiteral("Address Book"), true);
    b.Line(0, 24, 44, 420);
    const char *names[] = {"Name", "Street", "City", "Phone", "Email"};
    // Five label and field rows are placed 32 apart from y 64, each label 2 below its field; the
    // Notes memo then takes the y where the loop stops, 64 + 5 × 32 = 224.
    float y = 64;
    for (const char *name : names) {
        b.Label(0, 24, y + 2, QString::fromLatin1(name));
        b.Field(0, 110, y, 220, QString::fromLatin1(name));
        y += 32;
    }
    b.Label(0, 24, y + 2, QStringLiteral("Notes"));
    b.Memo(0, 110, y, 300, 90, QStringLiteral("Notes"));
    return b.d;
}

Design Invoice()
{
    Builder b(QStringLiteral("Invoice"));
    b.Label(0, 24, 16, QStringLiteral("Invoice"), true);
    b.Line(0, 24, 44, 460);
    b.Label(0, 24, 66, QStringLiteral("Customer"));
    b.Field(0, 130, 64, 240, QStringLiteral("Customer"));
    b.Label(0, 24, 98, QStringLiteral("Quantity"));
    // Field indexes are kept for the formulas below: if Customer took index 1, Quantity is 2 and
    // Price is 3, and Net's formula reads F2*F3.
    const int quantity = b.Field(0, 130, 96, 100, QStringLiteral("Quantity"), platform::TypeWholeNumber);
    b.Label(0, 24, 130, QStringLiteral("Unit price"));
    const int price = b.Field(0, 130, 128, 100, QStringLiteral("Price"), platform::TypeCurrency2);
    b.Label(0, 24, 162, QStringLiteral("Net"));
    const int net = b.Field(0, 130, 160, 100, QStringLiteral("Net"), platform::TypeCurrency2,
                            QStringLiteral("F%1*F%2").arg(quantity).arg(price));
    b.Label(0, 24, 194, QStringLiteral("Tax 20%"));
    // Tax is Net times 0.2, matching the 20% its label shows; Total then adds Net and Tax.
    const int tax = b.Field(0, 130, 192, 100, QStringLiteral("Tax"), platform::TypeCurrency2,
                            QStringLiteral("F%1*0.2").arg(net));
    b.Label(0, 24, 226, QStringLiteral("Total"), true);
    b.Field(0, 130, 224, 100, QStringLiteral("Total"), platform::TypeCurrency2,
            QStringLiteral("F%1+F%2").arg(net).arg(tax));
    b.Label(0, 260, 98, QStringLiteral("Payment"));
    b.Combo(0, 330, 96, QStringLiteral("Payment"),
            {QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Transfer")});
    return b.d;
}

Design LendingList()
{
    Builder b(QStringLiteral("Lending List"));
    b.PageCaption(0, QStringLiteral("Loan"));
    b.PageCaption(1, QStringLiteral("Return"));
    b.Label(0, 24, 16, QStringLiteral("Lending List"), true);
    b.Label(0, 24, 66, QStringLiteral("Item"));
    b.Field(0, 120, 64, 240, QStringLiteral("Item"));
    b.Label(0, 24, 98, QStringLiteral("Borrower"));
    b.Field(0, 120, 96, 240, QStringLiteral("Borrower"));
    b.Label(0, 24, 130, QStringLiteral("Lent on"));
    b.Field(0, 120, 128, 120, QStringLiteral("LentOn"), platform::TypeShortDate);
    // Each check box's label sits 20 to its right, at x 44, on the same y.
    b.Label(0, 44, 162, QStringLiteral("Deposit paid"));
    b.Check(0, 24, 162, QStringLiteral("Deposit"));
    b.Label(1, 24, 16, QStringLiteral("Return"), true);
    b.Label(1, 24, 66, QStringLiteral("Returned on"));
    b.Field(1, 120, 64, 120, QStringLiteral("ReturnedOn"), platform::TypeShortDate);
    b.Label(1, 44, 98, QStringLiteral("Returned"));
    b.Check(1, 24, 98, QStringLiteral("Returned"));
    b.Label(1, 44, 122, QStringLiteral("Damaged"));
    b.Check(1, 24, 122, QStringLiteral("Damaged"));
    return b.d;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: example_designs FOLDER\n");
        // Status 2 marks wrong usage, 1 a folder or write failure, and 0 success.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists, so a rerun goes on to write the designs
    // again.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "example_designs: %s cannot be made\n", qPrintable(folder.path()));
        return 1;
    }
    // Each file name is paired with the function that builds its design, so each design is built
    // fresh and saved into the folder.
    const std::pair<const char *, Design (*)()> examples[] = {
        {"Address Book.vmf", AddressBook}, {"Invoice.vmf", Invoice}, {"Lending List.vmf", LendingList}};
    for (const auto &[name, make] : examples) {
        Design design = make();
        designfile::SaveParameters parameters;
        parameters.ProjectPath = folder.filePath(QString::fromLatin1(name));
        parameters.TwipsPerPixel = 15;
        // The first design that fails to save ends the run with status 1; any files already
        // written stay.
        try {
            platform::WriteFileWhole(parameters.ProjectPath, designfile::Savefile(design, parameters));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "example_designs: %s: %s\n", name, e.what());
            return 1;
        }
    }
    return 0;
}
