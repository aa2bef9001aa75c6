// Translations: exact entries, patterns with placeholders, texts of several lines, compiled
// catalogues read from their bytes, the language a new player gets, and a label that shows
// its text in the chosen language while keeping its source text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../ui/UiWorld.h"
#include "engine/text/Catalogue.h"
#include "engine/text/Shown.h"
#include "engine/text/Translator.h"
#include "engine/ui/Label.h"

using eng::text::Catalogue;
using eng::text::Translator;

namespace {

Translator english() {
  Catalogue c;
  c.add("Devam", "Resume");
  c.add("Yüksek", "High");
  c.add("Seçili: {0}", "Selected: {0}");
  c.add("{0}. Bölüm: {1}", "Chapter {0}: {1}");
  c.add("Kare Sınırı: {0}", "Frame Cap: {0}");
  c.add("Sınır Boyu", "The Borderland");
  c.add("Boş", "");  // an untranslated entry is no entry
  c.add("{0}: {1}", "{0}: {1}");
  Translator t;
  t.addLanguage("en", std::move(c));
  EXPECT_TRUE(t.setLanguage("en"));
  return t;
}

// A compiled catalogue in the little-endian layout msgfmt writes.
std::string mo(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto put = [](std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto n = static_cast<std::uint32_t>(entries.size());
  std::string head, strings;
  const std::uint32_t tables = 28, data = tables + 16 * n;
  put(head, 0x950412de);
  put(head, 0);
  put(head, n);
  put(head, tables);
  put(head, tables + 8 * n);
  put(head, 0);
  put(head, data);
  std::string sources, translations;
  auto add = [&](std::string& table, const std::string& text) {
    put(table, static_cast<std::uint32_t>(text.size()));
    put(table, data + static_cast<std::uint32_t>(strings.size()));
    strings += text;
    strings += '\0';
  };
  for (const auto& e : entries) add(sources, e.first);
  for (const auto& e : entries) add(translations, e.second);
  return head + sources + translations + strings;
}

}  // namespace

TEST(Translator, ExactEntriesPatternsAndLines) {
  const Translator t = english();
  const struct {
    std::string source, shown;
  } cases[] = {
      {"Devam", "Resume"},
      {"Seçili: Yüksek", "Selected: High"},                   // what the placeholder stood for is translated too
      {"Seçili: özel", "Selected: özel"},                     // ... or kept where it has no entry
      {"1. Bölüm: Sınır Boyu", "Chapter 1: The Borderland"},  // two placeholders
      {"Kare Sınırı: 60", "Frame Cap: 60"},
      {"Devam\nKare Sınırı: 30", "Resume\nFrame Cap: 30"},  // line by line
      // A placeholder stands for a piece of one line: a pattern matches no text across lines,
      // which would have left the lines inside its placeholders half translated.
      {"Seçili: Yüksek\nSeçili: Devam", "Selected: High\nSelected: Resume"},
      {"Kare Sınırı: Devam\nYüksek\nKare Sınırı: 60", "Frame Cap: Resume\nHigh\nFrame Cap: 60"},
      {"A: Devam\nB: Yüksek\nC: Devam\nD: Yüksek\nE: Devam", "A: Resume\nB: High\nC: Resume\nD: High\nE: Resume"},
      {"Bilinmeyen", "Bilinmeyen"},  // no entry: shown as it is
      {"Boş", "Boş"},
      {"Seçili: ", "Seçili: "},  // a placeholder stands for something
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(t.translate(c.source), c.shown) << c.source;
  EXPECT_TRUE(t.covers("en", "Seçili: Yüksek"));
  EXPECT_TRUE(t.covers("en", "Devam\nYüksek"));
  EXPECT_FALSE(t.covers("en", "Devam\nBilinmeyen"));
  EXPECT_TRUE(t.covers("tr", "Bilinmeyen"));
}

TEST(Translator, LanguagesAndTheSourceLanguage) {
  Translator t = english();
  EXPECT_EQ(t.languages(), (std::vector<std::string>{"tr", "en"}));
  const unsigned before = t.revision();
  EXPECT_FALSE(t.setLanguage("de"));
  EXPECT_EQ(t.language(), "en");
  EXPECT_TRUE(t.setLanguage("tr"));
  EXPECT_NE(t.revision(), before);
  EXPECT_EQ(t.translate("Devam"), "Devam");
}

TEST(Translator, TheSystemLocaleChoosesWhereThereIsACatalogue) {
  const Translator t = english();
  const struct {
    const char *language, *lcAll, *lcMessages, *lang, *chosen;
  } cases[] = {
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "tr"},  // no German: the source language
      {nullptr, nullptr, nullptr, "C.UTF-8", "tr"},
      {nullptr, nullptr, nullptr, nullptr, "tr"},
      {"de:en", nullptr, nullptr, "tr_TR.UTF-8", "en"},        // the first listed language we have
      {nullptr, "tr_TR.UTF-8", nullptr, "en_US.UTF-8", "tr"},  // LC_ALL before LANG
      {nullptr, nullptr, "en_US", "tr_TR", "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::text::languageFrom(t, c.language, c.lcAll, c.lcMessages, c.lang), c.chosen)
        << (c.lang ? c.lang : "-");
}

TEST(Translator, CompiledCataloguesAreReadAndDamagedOnesRefused) {
  std::string error;
  auto c = eng::text::parseMo(mo({{"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Devam", "Resume"}}), error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->size(), 1u);  // the header is no text
  ASSERT_NE(c->find("Devam"), nullptr);
  EXPECT_EQ(*c->find("Devam"), "Resume");

  std::string cut = mo({{"Devam", "Resume"}});
  cut.resize(cut.size() - 10);
  EXPECT_FALSE(eng::text::parseMo(cut, error));
  EXPECT_NE(error.find("outside"), std::string::npos) << error;
  EXPECT_FALSE(eng::text::parseMo("not a catalogue at all, no", error));
  EXPECT_FALSE(eng::text::parseMo("", error));
}

TEST(Translator, FormatFillsAPatternInTheSourceLanguage) {
  EXPECT_EQ(eng::text::format(eng::text::N_("Kare Sınırı: {0}"), {"60"}), "Kare Sınırı: 60");
  EXPECT_EQ(eng::text::format("{1} / {0}", {"a", "b"}), "b / a");
  EXPECT_EQ(eng::text::format("{0} {1}", {"a"}), "a {1}");
  EXPECT_EQ(eng::text::placeholders("{1} ve {0}"), (std::vector<int>{1, 0}));
}

TEST(Translator, ALabelShowsItsTextInTheChosenLanguageAndKeepsItsSource) {
  testing_support::UiWorld w;
  Translator t = english();
  w.engine.setService(&t);
  w.load(R"([{"name": "L", "components": [{"type": "Label", "text": "Devam"}]},
             {"name": "R", "components": [{"type": "Label", "text": "<b>Devam</b> <color=#ff0000>Yüksek</color>"}]}])");
  auto* label = w.scene().findByPath("/L")->component<eng::ui::Label>();
  auto* rich = w.scene().findByPath("/R")->component<eng::ui::Label>();
  EXPECT_EQ(label->text(), "Devam");
  ASSERT_EQ(label->runs().size(), 1u);
  EXPECT_EQ(label->runs()[0].text, "Resume");
  ASSERT_EQ(rich->runs().size(), 3u);  // styled in parts: a run at a time
  EXPECT_EQ(rich->runs()[0].text, "Resume");
  EXPECT_EQ(rich->runs()[2].text, "High");

  t.setLanguage("tr");  // a change shows at once
  EXPECT_EQ(label->runs()[0].text, "Devam");
}
