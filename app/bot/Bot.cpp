#include "app/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace app {

namespace {

using eng::input::Key;
using eng::input::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Close enough to strike (R turns him to a soldier this near and lands); he walks on to this.
constexpr float kStrikeRange = 2.1f;
constexpr float kCloseEnough = 1.1f;
// Between two presses of R.
constexpr double kStrikeEvery = 0.5;
// Near enough to the one he has come to talk to.
constexpr float kTalkRange = 1.8f;
// A target not come nearer in this long is given up on for a while.
constexpr double kStuckSeconds = 4.0;
// Striking one soldier this long without a kill means the blows do not land on him.
constexpr double kStrikeGiveUp = 6.0;
// How long a soldier given up on is left alone before he is tried again.
constexpr double kGiveUpFor = 12.0;
// How long he backs off to one side when caught on something.
constexpr double kSidestepSeconds = 1.0;
// Below this fill of the health bar the bot drinks what it carries.
constexpr float kDrinkBelow = 0.45f;
// Bought before each fight, so a long fight can be drunk through.
constexpr int kPotionsPerVisit = 4;
constexpr int kHerbsPerVisit = 2;

bool shown(const eng::GameObject* go) { return go && go->activeInHierarchy() && !go->destroyed(); }

bool usable(const eng::GameObject* go) {
  if (!shown(go)) return false;
  const auto* b = go->component<eng::ui::Button>();
  return b && b->interactable() && b->enabled();
}

// The path of a panel's child by its place, as a player sees "the second button".
std::string childPath(eng::Scene& scene, const std::string& parent, int index) {
  eng::GameObject* p = scene.findByPath(parent);
  if (!p) return {};
  eng::Transform* c = p->transform().child(index);
  return c ? parent + "/" + c->gameObject().name : std::string();
}

// A number a label shows ("3"); 0 for none.
int shownNumber(eng::Scene& scene, const char* path) {
  const eng::GameObject* go = scene.findByPath(path);
  const auto* label = shown(go) ? go->component<eng::ui::Label>() : nullptr;
  return label ? std::atoi(label->text().c_str()) : 0;
}

float flatDistance(eng::Vec3 a, eng::Vec3 b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }

bool givenUp(const std::map<std::string, double>& list, const std::string& name, double now) {
  const auto it = list.find(name);
  return it != list.end() && now < it->second;
}

eng::GameObject* findNamed(eng::Transform& t, const std::string& name) {
  if (t.gameObject().name == name) return &t.gameObject();
  for (eng::Transform* c : t.children())
    if (eng::GameObject* found = findNamed(*c, name)) return found;
  return nullptr;
}

eng::GameObject* findNamed(eng::Scene& scene, const std::string& name) {
  for (eng::Transform* root : scene.rootTransforms())
    if (eng::GameObject* found = findNamed(*root, name)) return found;
  return nullptr;
}

}  // namespace

LevelPlan planFor(int buildIndex) {
  switch (buildIndex) {
    case 2: return {true, nullptr, false};          // refuse the patrol and cut all seven down
    case 3: return {false, "KopruBekcisi", false};  // win the bridge's keeper over
    case 4: return {false, "Yasli", false};         // talk with the elder; never strike a villager
    case 5: return {false, "GecitKomutani", true};  // give the patrol the weapons, win the commander
    default: return {true, nullptr, false};
  }
}

std::vector<ScriptCommand> Bot::think(long /*step*/) {
  out_.clear();
  readLog();
  eng::Scene* scene = engine_.scene();
  if (!scene || finished_) {
    holdKeys({});
    return std::move(out_);
  }
  if (sceneChanged_) startScene(*scene);
  if (engine_.clock().realTime < busyUntil_) return std::move(out_);
  if (scene->buildIndex() == 0) inMenu(*scene);
  else inLevel(*scene);
  return std::move(out_);
}

void Bot::readLog() {
  const auto& entries = engine_.log().entries();
  for (; logSeen_ < entries.size(); ++logSeen_) {
    const eng::LogEntry& e = entries[logSeen_];
    if (e.level != eng::LogLevel::Event) continue;
    if (e.kind == "scene") sceneChanged_ = true;
    if (e.kind == "death" && e.text != "player") dead_.insert(e.text);
    if (e.kind == "death" && e.text == "player") ++deathsHere_;
    if (e.kind == "gold") gold_ = std::atoi(e.text.c_str());
    if (e.kind == "wave" || e.kind == "damage") unreachable_.clear();
    if (e.kind == "wave" || e.kind == "kill") unhittable_.clear();
    if (e.kind == "panel" && e.text.rfind("quest failed", 0) == 0) failed_ = true;
    if (e.kind == "kill" && !runs_.empty() && !ended_) runs_.back().kills = std::atoi(e.text.c_str());
    const bool won = e.text.rfind("level won", 0) == 0 || e.text.rfind("quest success", 0) == 0;
    if (e.kind == "panel" && won && !runs_.empty() && !ended_) {
      ended_ = true;
      LevelRun& r = runs_.back();
      r.seconds = engine_.clock().time - sceneStart_;
      r.gold = gold_;
      r.deaths = deathsHere_;
      if (eng::Scene* s = engine_.scene())
        if (eng::GameObject* fill = s->findByPath("/PlayerHud/Main/Health/Fill"))
          if (const auto* image = fill->component<eng::ui::Image>()) r.health = image->fill();
    }
  }
}

void Bot::startScene(eng::Scene& scene) {
  const bool sameLevel = sceneIndex_ == scene.buildIndex();
  sceneIndex_ = scene.buildIndex();
  sceneChanged_ = false;
  sceneStart_ = engine_.clock().time;
  holdKeys({});
  dead_.clear();
  unreachable_.clear();
  unhittable_.clear();
  target_.clear();
  sidestepUntil_ = 0.0;
  drawn_ = false;
  shopped_ = false;
  shopVisits_ = 0;
  equipped_ = false;
  equipTried_ = false;
  ended_ = false;
  failed_ = false;
  plan_ = planFor(scene.buildIndex());
  lastStrike_ = -1.0;
  lessonStep_ = 0;
  if (scene.buildIndex() == 0) {
    // Back at the menu after the last level: the game is over.
    if (!runs_.empty() && runs_.back().buildIndex == 6 && runs_.back().seconds > 0.0) finished_ = true;
    return;
  }
  if (!sameLevel) {
    deathsHere_ = 0;
    runs_.push_back(LevelRun{scene.buildIndex()});
  }
  wait(0.3);  // the scene fades in
}

void Bot::inMenu(eng::Scene& scene) {
  if (started_) return;
  // The menu's gold packs are there for the taking: enough for the axe and every potion after.
  if (!goldTaken_ && usable(scene.findByPath("/AnaMenu/AltinPaketleri/Altin10000"))) {
    doing_ = "taking a gold pack";
    click(scene, "/AnaMenu/AltinPaketleri/Altin10000");
    goldTaken_ = true;
    wait(0.3);
    return;
  }
  if (usable(scene.findByPath("/AnaMenu/Onay/Evet"))) {
    doing_ = "confirming the new game";
    click(scene, "/AnaMenu/Onay/Evet");
    started_ = true;
    wait(0.5);
    return;
  }
  if (usable(scene.findByPath("/AnaMenu/YeniOyun"))) {
    doing_ = "starting a new game";
    click(scene, "/AnaMenu/YeniOyun");
    wait(0.5);
  }
}

void Bot::inLevel(eng::Scene& scene) {
  if (handlePanels(scene)) return;
  if (handleLesson(scene)) return;
  if (handleDialogs(scene)) return;
  if (!plan_.fight) {
    talk(scene);
    return;
  }
  if (!shopped_) {
    shop(scene);
    return;
  }
  if (!equipped_) {
    equip(scene);
    return;
  }
  if (!drawn_) {
    if (!usable(scene.findByPath("/Savas/Cek"))) return;
    doing_ = "drawing the weapon";
    click(scene, "/Savas/Cek");
    drawn_ = true;
    wait(1.2);
    return;
  }
  fight(scene);
}

// The quest panel, the end-of-level panel and the death screen come first.
bool Bot::handlePanels(eng::Scene& scene) {
  if (shown(scene.findByPath("/PlayerHud/Dead"))) {
    holdKeys({});
    if (usable(scene.findByPath("/PlayerHud/Dead/Restart"))) {
      doing_ = "restarting the level after a death";
      click(scene, "/PlayerHud/Dead/Restart");
      wait(1.0);
    }
    return true;
  }
  eng::GameObject* panel = scene.findByPath("/Gorev/GorevPanel");
  if (!shown(panel)) return false;
  holdKeys({});
  const std::string next = childPath(scene, "/Gorev/GorevPanel", 3);
  if ((ended_ || failed_) && usable(scene.findByPath(next))) {
    doing_ = failed_ ? "leaving a failed level" : "going on from the end-of-level panel";
    click(scene, next);
    wait(1.0);
    return true;
  }
  const std::string close = childPath(scene, "/Gorev/GorevPanel", 1);
  if (!ended_ && !failed_ && usable(scene.findByPath(close))) {
    doing_ = "closing the quest panel";
    click(scene, close);
    wait(0.3);
  }
  return true;
}

// The dialogs on screen: the patrol's demand, the exit character's questions, a conversation.
bool Bot::handleDialogs(eng::Scene& scene) {
  const std::string sonraki = childPath(scene, "/CikisDiyalogu/Basari", 3);
  if (shown(scene.findByPath("/CikisDiyalogu/Basari"))) {
    holdKeys({});
    if (usable(scene.findByPath(sonraki))) {
      doing_ = "going on from the quest-success panel";
      click(scene, sonraki);
      wait(1.0);
    }
    return true;
  }
  if (shown(scene.findByPath("/DevriyeDiyalogu/Panel"))) {
    holdKeys({});
    const std::string answer = childPath(scene, "/DevriyeDiyalogu/Panel", plan_.giveUpWeapons ? 1 : 2);
    if (usable(scene.findByPath(answer))) {
      doing_ = plan_.giveUpWeapons ? "giving the patrol the weapons" : "refusing the patrol";
      click(scene, answer);
      wait(0.5);
    }
    return true;
  }
  if (shown(scene.findByPath("/CikisDiyalogu/Panel"))) {
    holdKeys({});
    const std::string yes = childPath(scene, "/CikisDiyalogu/Panel", 1);
    if (usable(scene.findByPath(yes))) {
      doing_ = "agreeing with the one who holds the way";
      click(scene, yes);
      wait(0.6);
    }
    return true;
  }
  if (shown(scene.findByPath("/Konusma/Panel"))) {
    holdKeys({});
    const std::string next = childPath(scene, "/Konusma/Panel/Sol", 0);
    if (usable(scene.findByPath(next))) {
      doing_ = "going on with the conversation";
      click(scene, next);
      wait(0.6);
    }
    return true;
  }
  return false;
}

// Walks up to the one the level is won by talking to; the dialogs come of themselves, or by
// the talk button once he is near.
void Bot::talk(eng::Scene& scene) {
  eng::GameObject* me = scene.findByPath("/Viking");
  eng::GameObject* goal = plan_.goal ? findNamed(scene, plan_.goal) : nullptr;
  if (!me || !goal) {
    holdKeys({});
    return;
  }
  if (usable(scene.findByPath("/Konusma/Konus"))) {
    holdKeys({});
    doing_ = std::string("asking ") + plan_.goal + " to talk";
    click(scene, "/Konusma/Konus");
    wait(0.6);
    return;
  }
  const eng::Vec3 at = me->transform().position();
  const eng::Vec3 there = goal->transform().position();
  if (flatDistance(at, there) <= kTalkRange) {
    holdKeys({});
    doing_ = std::string("waiting by ") + plan_.goal;
    return;
  }
  doing_ = std::string("walking to ") + plan_.goal;
  walkTowards(scene, at, there);
}

// Before a fight the gold goes on the axe (once), then on a few potions and herbs, bought in the
// shop as a player would (open it, press the rows' buy buttons while the gold shown covers the
// price).
void Bot::shop(eng::Scene& scene) {
  static const char* const kPanel = "/Dukkan/DukkanPaneli";
  static const char* const kAxeRow = "/Dukkan/DukkanPaneli/Liste/Satir0/Al";
  const int gold = shownNumber(scene, "/Dukkan/DukkanPaneli/Altin/Deger");
  if (!shown(scene.findByPath(kPanel))) {
    if (gold_ < 10 || shopVisits_ > 0 || !usable(scene.findByPath("/Dukkan/DukkanAc"))) {
      shopped_ = true;
      return;
    }
    ++shopVisits_;
    boughtHere_ = 0;
    doing_ = "opening the shop";
    click(scene, "/Dukkan/DukkanAc");
    wait(0.4);
    return;
  }
  if (!axeBought_ && gold >= 120 && usable(scene.findByPath(kAxeRow))) {
    doing_ = "buying the axe";
    click(scene, kAxeRow);
    axeBought_ = true;
    wait(0.3);
    return;
  }
  struct Buy {
    const char* row;
    int price;
    int upTo;  // bought in this visit, counting the rows above
  };
  for (const Buy& b : {Buy{"/Dukkan/DukkanPaneli/Liste/Satir6/Al", 25, kPotionsPerVisit},
                       Buy{"/Dukkan/DukkanPaneli/Liste/Satir5/Al", 10, kPotionsPerVisit + kHerbsPerVisit}})
    if (boughtHere_ < b.upTo && gold >= b.price && usable(scene.findByPath(b.row))) {
      doing_ = std::string("buying at ") + b.row;
      click(scene, b.row);
      ++boughtHere_;
      wait(0.3);
      return;
    }
  doing_ = "closing the shop";
  click(scene, "/Dukkan/DukkanPaneli/Kapat");
  shopped_ = true;
  wait(0.4);
}

// Takes the axe in hand from the inventory, once it can be used (the scene after it was bought).
void Bot::equip(eng::Scene& scene) {
  static const char* const kRows = "/Dukkan/EnvanterPaneli/Satirlar";
  static const char* const kPanel = "/Dukkan/EnvanterPaneli";
  if (!axeBought_) {
    equipped_ = true;
    return;
  }
  if (!shown(scene.findByPath(kPanel))) {
    if (equipTried_ || !usable(scene.findByPath("/Dukkan/EnvanterAc"))) {
      equipped_ = true;
      return;
    }
    equipTried_ = true;
    doing_ = "opening the inventory";
    click(scene, "/Dukkan/EnvanterAc");
    wait(0.4);
    return;
  }
  if (eng::GameObject* rows = scene.findByPath(kRows))
    for (eng::Transform* t : rows->transform().children()) {
      const std::string row = std::string(kRows) + "/" + t->gameObject().name;
      const eng::GameObject* name = scene.findByPath(row + "/Ad");
      const auto* label = shown(name) ? name->component<eng::ui::Label>() : nullptr;
      if (!label || label->text() != "Balta" || !usable(scene.findByPath(row + "/Kullan"))) continue;
      doing_ = "taking the axe";
      click(scene, row + "/Kullan");
      drawn_ = false;  // a new weapon is drawn again
      break;
    }
  if (usable(scene.findByPath("/Dukkan/EnvanterPaneli/Kapat"))) click(scene, "/Dukkan/EnvanterPaneli/Kapat");
  equipped_ = true;
  wait(0.4);
}

// The first-run lesson: the rings over the inventory button, then "take the sword", the
// inventory again and the draw button, in that order.
bool Bot::handleLesson(eng::Scene& scene) {
  static const char* const kSteps[] = {"/Dukkan/EnvanterAc", "/Savas/Kilic", "/Dukkan/EnvanterAc", "/Savas/Cek"};
  if (lessonStep_ == 0 && !shown(scene.findByPath("/Ogretici/Isaret1"))) return false;
  if (lessonStep_ >= 4) return false;
  if (!usable(scene.findByPath(kSteps[lessonStep_]))) return true;
  doing_ = std::string("the lesson: ") + kSteps[lessonStep_];
  click(scene, kSteps[lessonStep_]);
  if (++lessonStep_ == 4) {
    drawn_ = true;  // the lesson's last press draws
    wait(1.2);
  } else {
    wait(0.3);
  }
  return true;
}

void Bot::fight(eng::Scene& scene) {
  eng::GameObject* me = scene.findByPath("/Viking");
  if (!me) return;
  const eng::Vec3 at = me->transform().position();
  const double now = engine_.clock().time;
  // A low health bar: drink a potion, or a herb, when the buttons offer one.
  if (eng::GameObject* fill = scene.findByPath("/PlayerHud/Main/Health/Fill"))
    if (const auto* image = fill->component<eng::ui::Image>(); image && image->fill() < kDrinkBelow)
      for (const auto& [drink, count] : {std::pair{"/Savas/IksirKullan", "/Dukkan/Sayilar/Iksir"},
                                         std::pair{"/Savas/OtKullan", "/Dukkan/Sayilar/Ot"}})
        if (usable(scene.findByPath(drink)) && shownNumber(scene, count) > 0) {
          doing_ = std::string("drinking ") + drink;
          click(scene, drink);
          wait(0.5);
          return;
        }
  if (now < sidestepUntil_) {
    doing_ = "backing off to one side";
    holdKeys({Key::S, sidestepRight_ ? Key::D : Key::A});
    return;
  }
  eng::GameObject* target = chooseTarget(scene, at);
  if (!target) {
    holdKeys({});
    doing_ = "waiting: no soldier left to reach";
    return;
  }
  const eng::Vec3 there = target->transform().position();
  const float d = flatDistance(at, there);
  if (target->name != target_) {
    target_ = target->name;
    targetBest_ = d;
    lastProgress_ = now;
    strikingSince_ = -1.0;
  } else if (d < targetBest_ - 0.3f) {
    targetBest_ = d;
    lastProgress_ = now;
  }
  if (d <= kStrikeRange) {
    // Struck at this long with nothing falling: he stands where the blows do not reach (behind
    // the gate, on a wall) or walks off between them. Turn to another for a while, or until
    // someone falls.
    if (strikingSince_ < 0.0) strikingSince_ = now;
    if (now - strikingSince_ > kStrikeGiveUp) {
      unhittable_[target_] = now + kGiveUpFor;
      target_.clear();
      return;
    }
    if (d <= kCloseEnough) holdKeys({});
    else walkTowards(scene, at, there);
    lastProgress_ = now;
    doing_ = "striking " + target_;
    if (now - lastStrike_ >= kStrikeEvery - 1e-6) {
      lastStrike_ = now;
      press(Key::R);
    }
    return;
  }
  if (now - lastProgress_ > kStuckSeconds) {
    // Caught on something: back off to one side, the other side next time, and look again.
    unreachable_[target_] = now + kGiveUpFor;
    target_.clear();
    sidestepUntil_ = now + kSidestepSeconds;
    sidestepRight_ = !sidestepRight_;
    return;
  }
  doing_ = "walking to " + target_;
  walkTowards(scene, at, there);
}

eng::GameObject* Bot::chooseTarget(eng::Scene& scene, eng::Vec3 from) {
  eng::GameObject* soldiers = scene.findByPath("/Askerler");
  if (!soldiers) return nullptr;
  const double now = engine_.clock().time;
  eng::GameObject* best = nullptr;
  float bestDistance = 1e9f;
  for (int pass = 0; pass < 2 && !best; ++pass) {
    for (eng::Transform* t : soldiers->transform().children()) {
      eng::GameObject& s = t->gameObject();
      if (!shown(&s) || dead_.count(s.name)) continue;
      // The current target first, then anyone not given up on; when all are, try them again.
      // One near enough to strike is never given up on.
      float d = flatDistance(from, t->position());
      if (pass == 0 && givenUp(unreachable_, s.name, now) && d > kStrikeRange + 1.0f) continue;
      if (pass == 0 && givenUp(unhittable_, s.name, now)) continue;
      if (s.name == target_) d -= 2.0f;
      if (d < bestDistance) {
        bestDistance = d;
        best = &s;
      }
    }
    if (!best) unreachable_.clear();
  }
  return best;
}

// Steers with the keys a player would hold: of W A S D and their pairs, the one whose way, as
// the camera sees it, lies nearest the next corner of a walkable path to `to`.
void Bot::walkTowards(eng::Scene& scene, eng::Vec3 from, eng::Vec3 to) {
  eng::Vec3 aim = to;
  if (const eng::NavQuery* query = scene.module<eng::NavWorld>().query()) {
    const eng::NavPath path = query->path(from, to);
    for (const eng::Vec3& p : path.points)
      if (flatDistance(p, from) > 0.4f) {
        aim = p;
        break;
      }
  }
  eng::GameObject* camera = scene.findByPath("/Kamera");
  const float cameraYaw = camera ? camera->transform().eulerAngles().y : 0.0f;
  const float wantYaw = std::atan2(aim.x - from.x, aim.z - from.z) * eng::kRadToDeg;
  float rel = std::fmod(wantYaw - cameraYaw + 540.0f, 360.0f) - 180.0f;  // -180..180
  const int octant = static_cast<int>(std::lround(rel / 45.0f));         // -4..4
  std::set<Key> keys;
  switch (octant) {
    case 0: keys = {Key::W}; break;
    case 1: keys = {Key::W, Key::D}; break;
    case 2: keys = {Key::D}; break;
    case 3: keys = {Key::S, Key::D}; break;
    case -1: keys = {Key::W, Key::A}; break;
    case -2: keys = {Key::A}; break;
    case -3: keys = {Key::S, Key::A}; break;
    default: keys = {Key::S}; break;
  }
  holdKeys(keys);
}

void Bot::holdKeys(const std::set<Key>& keys) {
  for (Key k : held_)
    if (!keys.count(k)) {
      ScriptCommand c;
      c.kind = Kind::KeyUp;
      c.key = k;
      out_.push_back(c);
    }
  for (Key k : keys)
    if (!held_.count(k)) {
      ScriptCommand c;
      c.kind = Kind::KeyDown;
      c.key = k;
      out_.push_back(c);
    }
  held_ = keys;
}

bool Bot::click(eng::Scene& scene, const std::string& path) {
  if (!usable(scene.findByPath(path))) return false;
  ScriptCommand c;
  c.kind = Kind::Click;
  c.name = path;
  out_.push_back(c);
  return true;
}

void Bot::press(Key key) {
  ScriptCommand c;
  c.kind = Kind::KeyPress;
  c.key = key;
  out_.push_back(c);
}

void Bot::wait(double seconds) { busyUntil_ = engine_.clock().realTime + seconds; }

}  // namespace app
