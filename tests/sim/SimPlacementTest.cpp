// Where each type's value lands in the controller's records.

#include "sim/ControllerModel.h"
#include "sim/RecordPlacement.h"

#include <gtest/gtest.h>

namespace kembrix::sim {
namespace {

ParamRec Param(const QString& typ, const QString& adr, qint32 wert, const QString& text = QString())
{
    ParamRec p;
    // Pads the type to eight characters, so "int" is followed by five blanks. leftJustified does
    // not cut by default, so "string06", already eight long, stays as it is.
    p.Typ = typ.leftJustified(8, QLatin1Char(' '));
    p.Adr = adr;
    p.Wert = wert;
    p.WertStr = text;
    return p;
}

using Records = QMap<quint16, quint16>;

TEST(Placement, eachType_landsInTheRecordsTheProgramExchanges)
{
    struct Case {
        const char* name;
        ParamRec param;
        Records expected;
    };
    // The expected words follow from the low bits: 70000 is 0x11170 and leaves 0x1170, 300 is
    // 0x012C and leaves 0x2C. A long at FFFE puts its low word at FFFE + 2, which wraps to 0000 in
    // 16 bits. "Käse" is 4B E4 73 65 in Latin-1; its fifth place is a padding blank without a
    // partner, so no record 0x0114 appears.
    const Case cases[] = {
        {"long -2: high word first", Param("long", "0100", -2), {{0x0100, 0xFFFF}, {0x0102, 0xFFFE}}},
        {"long 65536", Param("long", "0100", 65536), {{0x0100, 0x0001}, {0x0102, 0x0000}}},
        {"long below -65536", Param("long", "0100", -65537), {{0x0100, 0xFFFE}, {0x0102, 0xFFFF}}},
        {"long low word wraps past the last four digits",
         Param("long", "0001FFFE", 0x12345678),
         {{0xFFFE, 0x1234}, {0x0000, 0x5678}}},
        {"int -1", Param("int", "0200", -1), {{0x0200, 0xFFFF}}},
        {"int keeps its lowest 16 bits", Param("int", "0200", 70000), {{0x0200, 0x1170}}},
        {"char at an even address: upper byte", Param("char", "0104", 128), {{0x0104, 0x8000}}},
        {"char at an odd address: lower byte", Param("char", "0105", 7), {{0x0104, 0x0007}}},
        {"char keeps its lowest eight bits", Param("char", "0105", 300), {{0x0104, 0x002C}}},
        {"text padded with blanks",
         Param("string06", "0110", 0, "AB"),
         {{0x0110, 0x4142}, {0x0112, 0x2020}, {0x0114, 0x2020}}},
        {"odd length leaves the last character out",
         Param("string05", "0110", 0, QString::fromUtf8("Käse")),
         {{0x0110, 0x4BE4}, {0x0112, 0x7365}}},
        {"longer text is cut", Param("string02", "0110", 0, "ABC"), {{0x0110, 0x4142}}},
        {"two characters of code 255 make FFFF",
         Param("string02", "0110", 0, QString::fromUtf8("ÿÿ")),
         {{0x0110, 0xFFFF}}},
        {"text type without length", Param("string", "0110", 0, "AB"), {}},
        {"type in upper case is not exchanged", Param("LONG", "0100", 5), {}},
        {"no address", Param("int", "", 5), {}},
        {"address that is no hex number", Param("int", "Vorlauf", 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps records of an earlier one out of the comparison, which
        // covers the whole map and so also fails on a record too many.
        ControllerModel model(1, 'W', 'R', "HZR-007B");
        PlaceParam(model, c.param);
        EXPECT_EQ(model.Records(), c.expected);
    }
}

TEST(Placement, charsOfOneRecord_keepTheirNeighbour)
{
    // The int fills both bytes with 0x1111 first, so a lost neighbour would show: the even address
    // turns it into 0x8011, the odd one then into 0x8005.
    ControllerModel model(1, 'W', 'R', "HZR-007B");
    PlaceParam(model, Param("int", "0104", 0x1111));
    PlaceParam(model, Param("char", "0104", 0x80));
    PlaceParam(model, Param("char", "0105", 0x05));
    EXPECT_EQ(model.Records(), (Records{{0x0104, 0x8005}}));
}

TEST(Placement, installationType_takesTheWholeRecord)
{
    ControllerModel model(1, 'W', 'R', "HZR-007B");
    // The value 3 fills the record as 0x0003, where a char at this even address would give 0x0300.
    PlaceInstallationType(model, "0010", 3);
    PlaceInstallationType(model, "", 4);  // no address: nothing held
    EXPECT_EQ(model.Records(), (Records{{0x0010, 0x0003}}));
}

}  // namespace
}  // namespace kembrix::sim
