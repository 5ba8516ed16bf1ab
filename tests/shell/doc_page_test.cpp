// The documentation page and the vector picture as readers get them: the page loaded by headless
// Chromium (its DOM after the search script ran), checked by HTML Tidy, its diagram drawn by the
// window's own code and landing on the same pixels as the PNG of `kdm render`.
#include "generators/doc_page.h"

#include <QImage>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "shell/render.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/browser.h"
#include "tests/support/devtools.h"
#include "tests/support/files.h"
#include "tests/support/model_builders.h"
#include "tests/support/page_text.h"

namespace {

struct cBox {
  std::string kind;  // entity, relationship, stamp
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string fill;  // the first rectangle's fill, "#rrggbb"
};

// The number at `at` in `text` (an optional minus and digits), moving `at` past it.
int NumberAt(const std::string& text, std::size_t* at) {
  std::size_t end = *at;
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  const int value = end > *at ? std::stoi(text.substr(*at, end - *at)) : 0;
  *at = end;
  return value;
}

// True (and `at` moved past it) when `word` stands at `at`.
bool Skip(const std::string& text, std::size_t* at, const std::string& word) {
  if (text.compare(*at, word.size(), word) != 0) return false;
  *at += word.size();
  return true;
}

// Boxes and nodes of a vector picture, in order: each object's group or link, marked with its
// kind, and the viewport right inside it.
std::vector<cBox> BoxesOf(const std::string& svg) {
  std::vector<cBox> boxes;
  for (std::size_t at = svg.find(" class=\""); at != std::string::npos;
       at = svg.find(" class=\"", at + 1)) {
    std::size_t p = at + 8;
    cBox b;
    for (const char* kind : {"entity", "relationship", "stamp"})
      if (Skip(svg, &p, std::string(kind) + "\"")) b.kind = kind;
    if (b.kind.empty()) continue;
    if (Skip(svg, &p, " data-")) {
      p = svg.find("=\"", p) + 2;
      b.id = NumberAt(svg, &p);
      if (!Skip(svg, &p, "\"")) continue;
    }
    if (!Skip(svg, &p, "><svg x=\"")) continue;
    b.x = NumberAt(svg, &p);
    if (!Skip(svg, &p, "\" y=\"")) continue;
    b.y = NumberAt(svg, &p);
    if (!Skip(svg, &p, "\" width=\"")) continue;
    b.width = NumberAt(svg, &p);
    if (!Skip(svg, &p, "\" height=\"")) continue;
    b.height = NumberAt(svg, &p);
    if (!Skip(svg, &p, "\"><rect ")) continue;
    const std::size_t fill = svg.find("fill=\"", p);
    b.fill = svg.substr(fill + 6, 7);
    boxes.push_back(b);
  }
  return boxes;
}

// The canvas group's polylines as lists of points (pixel coordinates).
std::vector<std::vector<std::pair<int, int>>> CanvasLines(const std::string& svg) {
  std::vector<std::vector<std::pair<int, int>>> lines;
  const std::size_t start = svg.find("<g class=\"canvas\">");
  const std::size_t end = svg.find("</g>", start);
  if (start == std::string::npos || end == std::string::npos) return lines;
  const std::string canvas = svg.substr(start, end - start);
  for (const std::string& points : ValuesAfter(canvas, "<polyline points=\"")) {
    // "x.5,y.5 x.5,y.5 ...": pixel centres.
    std::vector<std::pair<int, int>> line;
    for (std::size_t p = 0; p < points.size();) {
      const int x = NumberAt(points, &p);
      if (!Skip(points, &p, ".5,")) break;
      const int y = NumberAt(points, &p);
      if (!Skip(points, &p, ".5")) break;
      line.emplace_back(x, y);
      Skip(points, &p, " ");
    }
    lines.push_back(line);
  }
  return lines;
}

// True when (x, y) is on the one-pixel ring just outside the box or on its frame.
bool OnEdge(const cBox& b, int x, int y) {
  const bool inX = x >= b.x - 1 && x <= b.x + b.width;
  const bool inY = y >= b.y - 1 && y <= b.y + b.height;
  const bool edgeX = x <= b.x || x >= b.x + b.width - 1;
  const bool edgeY = y <= b.y || y >= b.y + b.height - 1;
  return inX && inY && (edgeX || edgeY);
}

// Each entry of the page's table list in the DOM: its table name and whether it is hidden.
std::map<std::string, bool> TocEntries(const std::string& dom) {
  std::map<std::string, bool> entries;
  const std::string marker = "<li data-name=\"";
  for (std::size_t at = dom.find(marker); at != std::string::npos; at = dom.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    const std::string name = dom.substr(start, dom.find('\n', start) - start);
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    entries[name] = tag.find(" hidden=\"\"") != std::string::npos;
  }
  return entries;
}

// Internal link targets of the DOM that no element carries as its id.
std::vector<std::string> MissingTargets(const std::string& dom, int* links) {
  std::set<std::string> ids;
  for (const std::string& id : ValuesAfter(dom, " id=\"")) ids.insert(id);
  std::vector<std::string> missing;
  *links = 0;
  for (const std::string& target : ValuesAfter(dom, "href=\"#")) {
    ++*links;
    if (!ids.count(target)) missing.push_back(target);
  }
  return missing;
}

// A model of `tables` tables of a key and four columns, each from the second on the child of
// the one before it through a non-identifying relationship; boxes 20 to a row.
void BuildChainModel(int tables) {
  StartEmptyModel();
  for (int i = 0; i < tables; ++i) {
    const std::string n = std::to_string(i);
    const int16_t key = MakeAttribute("KEY_" + n);
    std::vector<int16_t> columns;
    for (int k = 0; k < 4; ++k)
      columns.push_back(MakeAttribute("COLUMN_" + n + "_" + std::to_string(k)));
    cEntity* e = CreateEntity(gModel.nextEntityId, "Table " + n, "TABLE_" + n,
                              static_cast<int16_t>(20 + (i % 20) * 170),
                              static_cast<int16_t>(20 + (i / 20) * 95), "Table number " + n);
    ASSERT_NE(e, nullptr);
    e->AddColumn(key, COL_PRIMARY_KEY | COL_NOT_NULL);
    for (int16_t c : columns) e->AddColumn(c, 0);
    if (i > 0) {
      ASSERT_NE(MakeRelationship(gModel.entities.At(i - 1), e, 0, 1), nullptr);
    }
  }
}

class DocPageTest : public ShellTest {
 protected:
  // Writes the page of the current model and returns its DOM in Chromium; "" (and the test
  // skipped) without Chromium.
  std::string PageDom(const std::string& name, const std::string& query = "") {
    std::string reason;
    EXPECT_TRUE(SaveDocumentation(File(name.c_str()), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL,
                                  "model.ker", &reason))
        << reason;
    return DumpDom(FileUrl(File(name.c_str())) + query, dir / ("profile-" + name));
  }
  // The checks every page passes in the browser: one list entry per table; one box per table,
  // each a link to its table, and two lines per relationship from its node to the boxes with the
  // arrowhead at the child, and the stamp: the canvas holds every object of a full-size model;
  // every internal link with a target.
  void ExpectWholePage(const std::string& dom) {
    const std::map<std::string, bool> toc = TocEntries(dom);
    EXPECT_EQ(toc.size(), static_cast<std::size_t>(gModel.entities.Count()));
    const std::vector<cBox> objects = BoxesOf(dom);
    std::map<int, cBox> entities, nodes;
    for (const cBox& b : objects) (b.kind == "entity" ? entities : nodes)[b.id] = b;
    const int boxesShown = gModel.entities.Count();
    const int nodesShown = gModel.relationships.Count();
    const int stampShown = 1;
    EXPECT_EQ(entities.size(), static_cast<std::size_t>(boxesShown));
    EXPECT_EQ(nodes.size(), static_cast<std::size_t>(nodesShown + stampShown));
    for (const cEntity* e : gModel.entities) {
      EXPECT_EQ(entities.count(e->id), 1u) << e->tableName;
      EXPECT_EQ(Count(dom, "<a href=\"#table-" + std::to_string(e->id) + "\" class=\"entity\""),
                1u);
    }
    std::size_t connections = 0, arrowStrokes = 0;
    for (const auto& line : CanvasLines(dom)) {
      ASSERT_GE(line.size(), 2u);
      if (line.size() == 2) {
        ++arrowStrokes;
        continue;
      }
      ASSERT_EQ(line.size(), 3u);
      ++connections;
      // From the middle of a node to the edge of an entity's box.
      bool fromNode = false, toBox = false;
      for (const auto& [id, node] : nodes)
        fromNode |=
            line.front() == std::make_pair(node.x + node.width / 2, node.y + node.height / 2);
      for (const auto& [id, box] : entities)
        toBox |= OnEdge(box, line.back().first, line.back().second);
      EXPECT_TRUE(fromNode && toBox) << line.front().first << "," << line.front().second;
    }
    EXPECT_EQ(connections, 2u * static_cast<std::size_t>(nodesShown));
    EXPECT_EQ(arrowStrokes, 2u * static_cast<std::size_t>(nodesShown));
    int links = 0;
    EXPECT_EQ(MissingTargets(dom, &links), std::vector<std::string>{});
    EXPECT_GT(links, gModel.entities.Count());
  }
};

#define SKIP_WITHOUT_CHROMIUM()                                                           \
  if (ChromiumProgram().empty())                                                          \
  GTEST_SKIP() << "chromium is not installed (scripts/deps.sh installs it); the page is " \
                  "not checked in a browser"

}  // namespace

TEST_F(DocPageTest, ExampleModelInChromium) {
  SKIP_WITHOUT_CHROMIUM();
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  const std::string dom = PageDom("shop.html");
  ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
  ExpectWholePage(dom);
  EXPECT_NE(dom.find("<div id=\"search-count\">4 tables</div>"), std::string::npos);
  for (const auto& [table, hidden] : TocEntries(dom)) EXPECT_FALSE(hidden) << table;
}

TEST_F(DocPageTest, SearchFiltersTablesAndColumnsAsOneTypes) {
  SKIP_WITHOUT_CHROMIUM();
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  const struct {
    const char* query;
    std::set<std::string> shown;
    const char* columnHits;  // the hits line of the last shown entry, if any
  } cases[] = {
      // A table's name: that table, and ORDER_LINE, whose PRODUCT_ID column matches too.
      {"PRODUCT", {"PRODUCT", "ORDER_LINE"}, "columns: PRODUCT_ID (Product id)"},
      {"order_line", {"ORDER_LINE"}, nullptr},
      // A column's logical name only.
      {"e-mail", {"CUSTOMER"}, "columns: EMAIL (E-mail)"},
      {"no such thing", {}, nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    std::string query = "?q=";
    for (char ch : std::string(c.query))
      query += ch == ' ' ? std::string("%20") : std::string(1, ch);
    const std::string dom = PageDom("search" + std::to_string(n++) + ".html", query);
    ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
    const std::map<std::string, bool> toc = TocEntries(dom);
    ASSERT_EQ(toc.size(), 4u);
    std::set<std::string> shown;
    for (const auto& [table, hidden] : toc)
      if (!hidden) shown.insert(table);
    EXPECT_EQ(shown, c.shown);
    EXPECT_NE(
        dom.find("<div id=\"search-count\">" + std::to_string(c.shown.size()) + " of 4 tables"),
        std::string::npos);
    if (c.columnHits) {
      EXPECT_NE(dom.find(std::string("<span class=\"hits\">") + c.columnHits + "</span>"),
                std::string::npos);
    }
  }
}

// The search as a reader uses it: a click into the field, then real key events, one key at a
// time; the list follows each key.
TEST_F(DocPageTest, TypingIntoTheSearchFiltersAsOneTypes) {
  SKIP_WITHOUT_CHROMIUM();
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  std::string reason;
  ASSERT_TRUE(SaveDocumentation(File("typed.html"), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL,
                                "shop.ker", &reason))
      << reason;
  cDevTools browser;
  ASSERT_TRUE(browser.Start(dir / "profile-typed")) << browser.error();
  ASSERT_TRUE(browser.Navigate(FileUrl(File("typed.html")))) << browser.error();
  const QJsonValue field = browser.Evaluate(
      "(function () { var r = document.getElementById('search').getBoundingClientRect();"
      " return [r.left + r.width / 2, r.top + r.height / 2]; })()");
  ASSERT_TRUE(field.isArray()) << browser.error();
  ASSERT_TRUE(browser.Click(field.toArray()[0].toDouble(), field.toArray()[1].toDouble()));
  ASSERT_EQ(browser.Evaluate("document.activeElement.id").toString(), "search");
  // What the list shows now: the tables not hidden, the count line, the last hits line.
  auto shown = [&browser]() {
    return browser
        .Evaluate(
            "Array.prototype.filter.call(document.querySelectorAll('#toc-tables li'),"
            " function (li) { return !li.hidden; }).map(function (li) {"
            " return li.getAttribute('data-name').split('\\n')[0]; }).join(',') + '|' +"
            " document.getElementById('search-count').textContent")
        .toString()
        .toStdString();
  };
  const struct {
    const char* keys;  // typed, or "<BS>" / "<ESC>"
    const char* expected;
  } steps[] = {
      {"pr", "PRODUCT,ORDER_LINE|2 of 4 tables"},
      {"oduct", "PRODUCT,ORDER_LINE|2 of 4 tables"},
      {"_n", "PRODUCT|1 of 4 tables"},  // "product_n": the column PRODUCT_NAME
      {"<BS>", "PRODUCT,ORDER_LINE|2 of 4 tables"},
      {"<ESC>", "CUSTOMER,ORDERS,PRODUCT,ORDER_LINE|4 tables"},  // a search field clears
      {"e-mail", "CUSTOMER|1 of 4 tables"},
      {"x", "|0 of 4 tables"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    if (std::string(step.keys) == "<BS>") {
      ASSERT_TRUE(browser.PressKey("Backspace", 8)) << browser.error();
    } else if (std::string(step.keys) == "<ESC>") {
      ASSERT_TRUE(browser.PressKey("Escape", 27)) << browser.error();
    } else {
      ASSERT_TRUE(browser.Type(step.keys)) << browser.error();
    }
    EXPECT_EQ(shown(), step.expected);
  }
  EXPECT_EQ(browser.Evaluate("document.getElementById('search').value").toString(), "e-mailx");
  ASSERT_TRUE(browser.PressKey("Backspace", 8));
  EXPECT_EQ(browser
                .Evaluate("document.querySelector('#toc-tables li:not([hidden]) .hits')"
                          ".textContent")
                .toString(),
            "columns: EMAIL (E-mail)");
}

TEST_F(DocPageTest, HostileTextsStayTextInTheBrowser) {
  SKIP_WITHOUT_CHROMIUM();
  StartProgram();
  BuildShopModel(2);
  FindEntityByTable("CUSTOMER")->SetTableName("<script>");
  FindAttribute(2)->description = "\"><img src=x onerror=alert(1)>";
  FindEntityByTable("ORDERS")->SetDescription("</section><script>document.title='owned'</script>");
  const std::string dom = PageDom("hostile.html");
  ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
  ExpectWholePage(dom);
  // No element came from a model text: one script (the page's), no picture, the title kept.
  EXPECT_EQ(Count(dom, "<script>"), 1u);
  EXPECT_EQ(dom.find("<img"), std::string::npos);
  EXPECT_NE(dom.find("<title>Shop - model documentation</title>"), std::string::npos);
  // The names shown as text: in the table list, the heading and the box of the diagram.
  EXPECT_NE(dom.find("<a href=\"#table-10001\">&lt;script&gt;</a>"), std::string::npos);
  EXPECT_NE(dom.find("<h3>&lt;script&gt; <span class=\"logical-name\">Customer</span></h3>"),
            std::string::npos);
  EXPECT_NE(dom.find("font-weight=\"700\">&lt;script&gt;</tspan>"), std::string::npos);
  // Text nodes keep the quote as it is.
  EXPECT_NE(dom.find("\"&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
}

// A full canvas: its thousand objects are the thousand boxes, so no node or line shows (in the
// window as on the page); the page still lists and links every table and relationship.
TEST_F(DocPageTest, ThousandTablesInChromium) {
  SKIP_WITHOUT_CHROMIUM();
  StartProgram();
  BuildChainModel(1000);
  const std::string dom = PageDom("big.html", "?q=KEY_99");
  ASSERT_FALSE(dom.empty()) << "chromium gave no DOM";
  ExpectWholePage(dom);
  // By their columns: TABLE_99 and TABLE_990 ... TABLE_999 by their keys, TABLE_100 and the
  // children of TABLE_990 ... TABLE_998 by their foreign keys.
  const std::map<std::string, bool> toc = TocEntries(dom);
  std::set<std::string> shown;
  for (const auto& [table, hidden] : toc)
    if (!hidden) shown.insert(table);
  std::set<std::string> expected{"TABLE_99", "TABLE_100"};
  for (int i = 990; i < 1000; ++i) expected.insert("TABLE_" + std::to_string(i));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Count(dom, "<td>parent of</td>"), 999u);
  EXPECT_EQ(Count(dom, "<td>child of</td>"), 999u);

  // Typed key by key into the field of the same page: its table and the ten after it.
  cDevTools browser;
  ASSERT_TRUE(browser.Start(dir / "profile-big-typed")) << browser.error();
  ASSERT_TRUE(browser.Navigate(FileUrl(File("big.html")))) << browser.error();
  browser.Evaluate("document.getElementById('search').focus()");
  ASSERT_TRUE(browser.Type("TABLE_99")) << browser.error();
  EXPECT_EQ(browser.Evaluate("document.getElementById('search-count').textContent").toString(),
            "11 of 1000 tables");
  EXPECT_EQ(browser
                .Evaluate("document.querySelector('#toc-tables li:not([hidden]) a')"
                          ".textContent")
                .toString(),
            "TABLE_99");
}

TEST_F(DocPageTest, PageHasNoErrorsForTidy) {
  const std::string tidy = FindProgram({"tidy"});
  if (tidy.empty()) GTEST_SKIP() << "tidy is not installed (scripts/deps.sh installs it)";
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  std::string reason;
  ASSERT_TRUE(SaveDocumentation(File("shop.html"), CMD_LOGICAL_VIEW, CMD_DEFINITION_LEVEL,
                                "shop.ker", &reason))
      << reason;
  // Tidy knows no SVG attributes and warns of each ("proprietary attribute"); errors it has none.
  const cCommandResult r = RunCommand({tidy, "-errors", "-quiet", File("shop.html")}, true);
  EXPECT_LE(r.status, 1) << r.out;
  EXPECT_EQ(r.out.find("Error:"), std::string::npos) << r.out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.find("proprietary attribute"), std::string::npos) << line;
}

// html-validate's recommended rules on the example page and on the page of hostile texts. The
// validator is installed into the build tree (web-tools/) by scripts/test.sh from tests/web/.
TEST_F(DocPageTest, PagesPassHtmlValidatesRecommendedRules) {
  const std::filesystem::path validator =
      std::filesystem::absolute("web-tools/node_modules/.bin/html-validate");
  if (!std::filesystem::exists(validator) || FindProgram({"node"}).empty())
    GTEST_SKIP() << "html-validate is not installed (scripts/test.sh installs it into the build "
                    "tree's web-tools/)";
  const std::string config = std::string(KDM_SOURCE_DIR) + "/tests/web/htmlvalidate.json";
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  std::string reason;
  ASSERT_TRUE(SaveDocumentation(File("valid-shop.html"), CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL,
                                "shop.ker", &reason))
      << reason;
  BuildShopModel(2);
  FindEntityByTable("CUSTOMER")->SetTableName("<script>");
  FindAttribute(2)->description = "\"><img src=x onerror=alert(1)>";
  FindEntityByTable("ORDERS")->SetDescription("</section><script>document.title='owned'</script>");
  gModel.addIn.beginText = "<!-- -->";
  ASSERT_TRUE(SaveDocumentation(File("valid-hostile.html"), CMD_LOGICAL_VIEW, CMD_DEFINITION_LEVEL,
                                "", &reason))
      << reason;
  for (const char* page : {"valid-shop.html", "valid-hostile.html"}) {
    const cCommandResult r = RunCommand({validator.string(), "--config", config, File(page)}, true);
    EXPECT_EQ(r.status, 0) << page << "\n" << r.out;
    EXPECT_EQ(r.out, "") << page;
  }
}

TEST_F(DocPageTest, SvgBoxesLieWhereThePngShowsThem) {
  const struct {
    const char* name;
    UINT view, level;
  } cases[] = {{"physical-attribute", CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL},
               {"logical-definition", CMD_LOGICAL_VIEW, CMD_DEFINITION_LEVEL},
               {"logical-entity", CMD_LOGICAL_VIEW, CMD_ENTITY_LEVEL}};
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svgPath = File((std::string(c.name) + ".svg").c_str());
    const std::string pngPath = File((std::string(c.name) + ".png").c_str());
    std::string reason;
    ASSERT_TRUE(RenderDiagram(svgPath, c.view, c.level, &reason)) << reason;
    ASSERT_TRUE(RenderDiagram(pngPath, c.view, c.level, &reason)) << reason;
    const std::string svg = ReadBytes(svgPath);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    QImage png(QString::fromStdString(pngPath));
    ASSERT_FALSE(png.isNull());
    // The root's size comes first.
    ASSERT_FALSE(ValuesAfter(svg, " width=\"").empty());
    EXPECT_EQ(std::to_string(png.width()), ValuesAfter(svg, " width=\"")[0]);
    EXPECT_EQ(std::to_string(png.height()), ValuesAfter(svg, " height=\"")[0]);
    const std::vector<cBox> objects = BoxesOf(svg);
    ASSERT_EQ(objects.size(), 4u + 3u + 1u);  // entities, nodes, stamp
    for (const cBox& b : objects) {
      SCOPED_TRACE(b.kind + " " + std::to_string(b.id));
      auto colour = [&](int x, int y) { return QColor(png.pixel(x, y)).name().toStdString(); };
      // The black frame at the four corners, the box's fill inside its bevel.
      for (auto [x, y] : {std::pair{b.x, b.y},
                          {b.x + b.width - 1, b.y},
                          {b.x, b.y + b.height - 1},
                          {b.x + b.width - 1, b.y + b.height - 1}})
        EXPECT_EQ(colour(x, y), "#000000") << x << "," << y;
      EXPECT_EQ(colour(b.x + b.width - 3, b.y + b.height - 3), b.fill);
      EXPECT_EQ(colour(b.x + 2, b.y + 2), b.fill);
      // Just outside the frame is no longer the box.
      if (b.x > 0) {
        EXPECT_NE(colour(b.x - 1, b.y + b.height / 2), b.fill);
      }
    }
  }
}

// The page's picture in pieces is the picture: the same shapes in the same order, each piece's
// band holding its objects whole, the icons defined once.
TEST_F(DocPageTest, PiecesOfThePagesPictureAreThePictureInItsOrder) {
  StartProgram();
  for (int tables : {4, 1000}) {
    SCOPED_TRACE(tables);
    BuildChainModel(tables);
    std::string svg, pieces, style, reason;
    ASSERT_TRUE(
        RenderDiagramSvg(CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, DOC_TABLE_ANCHOR, &svg, &reason))
        << reason;
    ASSERT_TRUE(RenderDiagramPieces(CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, DOC_TABLE_ANCHOR,
                                    &pieces, &style, &reason))
        << reason;
    // The whole picture: its root, the icons' definitions, the shapes.
    const std::size_t defsEnd = svg.find("</defs>") + 7;
    ASSERT_NE(defsEnd, std::string::npos + 7);
    const std::string defs = svg.substr(svg.find("<defs>"), defsEnd - svg.find("<defs>"));
    const std::string shapes = svg.substr(defsEnd, svg.size() - defsEnd - 6);
    EXPECT_EQ(Count(pieces, "<defs>"), 1u);
    EXPECT_NE(pieces.find(defs), std::string::npos);
    const std::string size =
        ValuesAfter(svg, " width=\"")[0] + "px;height:" + ValuesAfter(svg, " height=\"")[0] + "px";
    EXPECT_EQ(pieces.rfind("<div class=\"diagram-plane\">", 0), 0u);
    EXPECT_EQ(style.rfind(".diagram-plane{width:" + size + "}\n", 0), 0u);
    std::string joined;
    int count = 0;
    const std::string marker = "<div class=\"diagram-piece\" id=\"";
    for (std::size_t at = pieces.find(marker); at != std::string::npos;
         at = pieces.find(marker, at + 1)) {
      // Its place from its rule in the style.
      std::size_t p = at + marker.size();
      const std::string id = pieces.substr(p, pieces.find('"', p) - p);
      EXPECT_EQ(id, "diagram-piece-" + std::to_string(++count));
      std::size_t r = style.find("#" + id + "{top:");
      ASSERT_NE(r, std::string::npos) << id;
      r += id.size() + 6;
      const int top = NumberAt(style, &r);
      ASSERT_TRUE(Skip(style, &r, "px;height:"));
      const int height = NumberAt(style, &r);
      const std::size_t open = pieces.find('>', pieces.find("<svg ", p)) + 1;
      const std::size_t close = pieces.find("</svg></div>", open);
      ASSERT_NE(close, std::string::npos);
      const std::string piece = pieces.substr(open, close - open);
      EXPECT_NE(pieces.substr(p, open - p)
                    .find("viewBox=\"0 " + std::to_string(top) + " " +
                          ValuesAfter(svg, " width=\"")[0] + " " + std::to_string(height) + "\""),
                std::string::npos);
      // Every object's viewport lies wholly in the band (the canvas's piece is the whole).
      for (const cBox& b : BoxesOf(piece)) {
        EXPECT_GE(b.y, top) << b.kind << " " << b.id;
        EXPECT_LE(b.y + b.height, top + height) << b.kind << " " << b.id;
      }
      joined += piece;
    }
    EXPECT_EQ(joined, shapes);
    EXPECT_GE(count, 2);
    if (tables == 1000) {
      EXPECT_GE(count, 1000 / 40);
    }
  }
}

TEST_F(DocPageTest, ReportMenuSavesThePageOfTheWindowsViewAndLevel) {
  commandLine = std::string(KDM_SOURCE_DIR) + "/examples/shop.ker";
  StartProgram();
  CanvasMenu(1000, 700, CMD_LOGICAL_VIEW);
  CanvasMenu(1000, 700, CMD_ENTITY_LEVEL);
  fileAnswers = {File("menu")};
  Menu(CMD_SAVE_DOC);
  ASSERT_EQ(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].title, "Save documentation as:");
  EXPECT_TRUE(boxes.empty());
  const std::string page = ReadBytes(File("menu.html"));
  // The diagram in the window's view and level: logical titles, no column rows.
  EXPECT_NE(page.find("font-weight=\"700\">Order line</tspan>"), std::string::npos);
  EXPECT_EQ(page.find("fill=\"url(#kdm-icon-"), std::string::npos);
  EXPECT_NE(page.find("<th scope=\"row\">File name</th><td>" + commandLine + "</td>"),
            std::string::npos);
  EXPECT_EQ(gShell.view, static_cast<UINT>(CMD_LOGICAL_VIEW));
  EXPECT_EQ(gShell.level, static_cast<UINT>(CMD_ENTITY_LEVEL));

  fileAnswers = {File("none/page.html")};
  Menu(CMD_SAVE_DOC);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Error saving documentation.\n" + File("none/page.html") +
                               "\ncannot create a file in the folder " + File("none") +
                               ": No such file or directory");
}
