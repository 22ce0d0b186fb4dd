// The XML node helper: reading and writing single elements by XPath, parse errors, serialising.
#include <QTest>

#include "groups/xml_action.h"

using namespace tallimo;

namespace {

// kConf has a declaration, a VenRegister/VenReg root pair, one plain text element, and one element
// that mixes text and a child and carries an attribute. Reads can therefore cover plain text, text
// gathered across a child, and an attribute node.
const QString kConf = QStringLiteral(
    "<?xml version=\"1.0\" standalone=\"yes\"?><VenRegister><VenReg><RunTime>15:00</RunTime>"
    "<Extra a=\"1\">x<b>y</b>z</Extra></VenReg></VenRegister>");

}  // namespace

class TestXmlAction : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // GetNodeValue yields a node's whole text content. On a miss or a malformed expression it
  // returns false and empties the out argument, which is why "stale" is gone at both failed reads.
  void readsTextContent() {
    const TXMLAction x(kConf);
    QVERIFY(x.Parsed());
    QString out = "stale";
    QVERIFY(x.GetNodeValue("//VenReg/RunTime", out));
    QCOMPARE(out, QStringLiteral("15:00"));
    QVERIFY(x.GetNodeValue("//VenReg/Extra", out));
    // The mixed content x<b>y</b>z reads as "xyz": the descendant text nodes are joined in
    // document order.
    QCOMPARE(out, QStringLiteral("xyz"));
    QVERIFY(x.GetNodeValue("//Extra/@a", out));
    QCOMPARE(out, QStringLiteral("1"));
    QVERIFY(!x.GetNodeValue("//VenReg/NetDetect", out));
    QCOMPARE(out, QString());
    out = "stale";
    // "//VenReg[" does not compile as XPath, yet the failure still resets out, just as the plain
    // miss above does.
    QVERIFY(!x.GetNodeValue("//VenReg[", out));  // not an expression
    QCOMPARE(out, QString());
    QVERIFY(x.NodeExists("//RunTime"));
    QVERIFY(!x.NodeExists("//NetDetect"));
    // A malformed expression makes NodeExists answer false, the same as a missing node.
    QVERIFY(!x.NodeExists("]]"));
  }

  // SetNodeValue rewrites the text of a matching element. When nothing matches, it appends an
  // element named after the expression's last step under VenReg. The expected text shows several
  // things: appends follow the existing children in call order, an empty value gives a
  // self-closing element, and serialising adds CRLF after the declaration and after the root.
  void writesInPlaceAndAppends() {
    TXMLAction x(kConf);
    QVERIFY(x.SetNodeValue("//NetDetect", "1"));
    QVERIFY(x.SetNodeValue("//RunTime", "16:30"));
    // Setting text on Extra removes its child b along with the old text; the attribute a stays.
    QVERIFY(x.SetNodeValue("//Extra", "plain"));  // child elements give way to the one text
    QVERIFY(x.SetNodeValue("//Empty", ""));
    QCOMPARE(x.GetXMLStr(),
             QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<VenRegister><VenReg>"
                            "<RunTime>16:30</RunTime><Extra a=\"1\">plain</Extra>"
                            "<NetDetect>1</NetDetect><Empty/></VenReg></VenRegister>\r\n"));
    // The appended NetDetect is found by the second call. The count of 2 at the end is its opening
    // and closing tag, so only one element exists.
    QVERIFY(x.SetNodeValue("//NetDetect", "0"));  // the appended element is rewritten, not doubled
    QString out;
    QVERIFY(x.GetNodeValue("//VenReg/NetDetect", out));
    QCOMPARE(out, QStringLiteral("0"));
    QCOMPARE(x.GetXMLStr().count("NetDetect"), 2);
    // "a b" cannot name an element, so nothing is appended and the call reports failure.
    QVERIFY(!x.SetNodeValue("//a b", "1"));  // no such element name
    QVERIFY(!x.SetNodeValue("//VenReg[", "1"));
  }

  // With no VenReg element there is no parent to append to. The call still returns true, and the
  // output is the input plus the trailing CRLF.
  void withoutVenRegNothingIsAdded() {
    const QString text = "<Config><RunTime>15:00</RunTime></Config>";
    TXMLAction x(text);
    QVERIFY(x.SetNodeValue("//NetDetect", "1"));
    QCOMPARE(x.GetXMLStr(), text + "\r\n");
  }

  // Each row is text the parser rejects: nothing, whitespace, a declaration with no root, unclosed
  // or cut-off tags, content beside the single root, a document type with an entity, and misnested
  // tags.
  void unparsableTextIsAnEmptyDocument_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("  \r\n");
    QTest::newRow("declaration only") << QStringLiteral("<?xml version=\"1.0\"?>");
    QTest::newRow("truncated") << QStringLiteral("<VenRegister><VenReg><RunTime>15:00</RunTime>");
    QTest::newRow("cut in a tag") << QStringLiteral("<VenRegister><VenReg><RunTi");
    QTest::newRow("two roots") << QStringLiteral("<VenRegister><VenReg/></VenRegister><x/>");
    QTest::newRow("text after the root") << QStringLiteral("<VenRegister><VenReg/></VenRegister>tail");
    QTest::newRow("text before the root") << QStringLiteral("head<VenRegister><VenReg/></VenRegister>");
    QTest::newRow("document type") << QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
    QTest::newRow("mismatched") << QStringLiteral("<a><b></a></b>");
  }
  void unparsableTextIsAnEmptyDocument() {
    QFETCH(QString, text);
    TXMLAction x(text);
    QVERIFY(!x.Parsed());
    QVERIFY(!x.ParseError().isEmpty());
    QCOMPARE(x.XMLData(), text);
    QString out;
    QVERIFY(!x.GetNodeValue("//VenReg/RunTime", out));
    QVERIFY(!x.GetNodeValue("/*", out));
    QVERIFY(x.SetNodeValue("//NetDetect", "1"));  // true, but there is no parent to add to
    QCOMPARE(x.GetXMLStr(), QString());
  }

  // Whitespace-only text between elements is dropped, while an element whose whole text is blank
  // keeps it. Comments and the declaration survive, escapes are written back as they came, and
  // non-ASCII letters stay as characters.
  void keepsWhatItReceived_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("serialised");
    QTest::newRow("no declaration") << "<a><b>1</b></a>"
                                    << "<a><b>1</b></a>\r\n";
    QTest::newRow("declaration, line breaks")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n  <b>1</b>\r\n</a>\r\n"
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a><b>1</b></a>\r\n";
    QTest::newRow("blanks as an element's whole text") << "<a>\n <b> </b>\n <c/>\n</a>"
                                                       << "<a><b> </b><c/></a>\r\n";
    QTest::newRow("comment kept") << "<a><!-- x --><b/></a>"
                                  << "<a><!-- x --><b/></a>\r\n";
    QTest::newRow("escapes") << "<a x=\"&quot;&amp;\">&lt;Työ&gt;&amp;</a>"
                             << "<a x=\"&quot;&amp;\">&lt;Työ&gt;&amp;</a>\r\n";
  }
  void keepsWhatItReceived() {
    QFETCH(QString, text);
    QFETCH(QString, serialised);
    const TXMLAction x(text);
    QVERIFY(x.Parsed());
    QCOMPARE(x.GetXMLStr(), serialised);
  }
};

QTEST_GUILESS_MAIN(TestXmlAction)
#include "test_xml_action.moc"
