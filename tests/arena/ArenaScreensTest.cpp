// The arena a player uses, frame by frame against the real server over loopback: the first
// visit and its name, the home's party and its checks, a whole match and what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ArenaScreenFixture.h"
#include "Common/CommonText.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneArena/PartsArenaName.h"
#include "Csb/SceneArena/PartsArenaPartyChange.h"
#include "Csb/SceneArena/PartsEditPopup.h"
#include "Csb/SceneArena/SceneArena.h"
#include "Csb/SceneArena/SceneArenaBattle.h"
#include "Csb/SceneArena/SceneArenaLoading.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Network/ArinaManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "support/ArenaServerProcess.h"
#include "support/UiDriver.h"

namespace {

using namespace std::chrono_literals;
using M = MDataTableMissionManager;

// Requests of that path the server has logged.
long countOf(const ArenaServerProcess& server, const std::string& path) {
    // Both iterators below must come from one container, so the log is copied into a local first.
    // Two separate calls could return logs of different lengths.
    const std::vector<std::string> all = server.requests();
    // The slash and the space on either side make the whole path match. "change/name" finds "POST
    // /change/name 200" but not a longer path that merely starts the same way. The status is not
    // looked at, so a refused request counts too.
    return std::count_if(all.begin(), all.end(),
                         [&](const std::string& line) { return line.find(" /" + path + " ") != std::string::npos; });
}

// Each test starts its own server, enters the arena and then drives the home through these
// helpers. The two that touch the name plate need SceneArena to be the running scene. The other
// two run frames themselves, so game time moves on while they wait.
class ArenaScreensTest : public ArenaScreenFixture {
protected:
    // The first-name popup answered with `typed`.
    void nameThePlayer(const std::string& typed) {
        // The popup gets two seconds of game time to appear. A failed ASSERT in a helper leaves
        // only the helper, and the calling test carries on with its next line.
        ASSERT_TRUE(runUntil([] { return topPopup<PartsEditPopup>() != nullptr; }, 2.0));
        auto* popup = topPopup<PartsEditPopup>();
        ASSERT_NE(popup->getEditBox(), nullptr);
        popup->getEditBox()->typeText(typed);
        // The confirm button stays disabled until something is typed, so some frames run between
        // the typing and the tap.
        frames(15);
        ASSERT_TRUE(UiDriver::tapNode(popup->getConfirmButton()));
        // Returns only once no popup is left, so the caller goes on with the bare home.
        ASSERT_TRUE(runUntil([] { return PopupManager::getInstance()->empty(); }, 2.0));
    }
    // Plays until the server has logged `count` requests of that path, and no more. It logs a
    // request after answering it, so its log can trail the game's frames on a busy machine.
    bool loggedExactly(const ArenaServerProcess& server, const std::string& path, long count, double seconds) {
        // The result is ignored on purpose: running out of game time here doesn't decide anything,
        // as the log may still be behind. The count is judged at the end.
        runUntil([&] { return countOf(server, path) >= count; }, seconds);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // This second wait uses the wall clock and steps no frames. It only gives the server
        // process time to write what it has already answered, for ten seconds at most.
        while (countOf(server, path) < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        // Equality rather than at least: one request too many fails just as one too few does.
        return countOf(server, path) == count;
    }
    // Valid only while SceneArena is the running scene. running() yields null for any other scene,
    // and the result is used here without a check.
    static PartsArenaName* nameWidget() { return running<SceneArena>()->getNameWidget(); }
    static void rename(const std::string& name) {
        engine::EditBox* box = nameWidget()->getEditBox();
        ASSERT_NE(box, nullptr);
        box->typeText(name);
    }
};

TEST_F(ArenaScreensTest, AFirstVisitRegistersThenTheNameIsAskedForAndSentWithoutLineBreaks) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(enterArena());
    // An id of "0" stands for a player who isn't registered, so any other value shows that the
    // reply to /register was stored.
    EXPECT_NE(IDataTableUserManager::getInstance()->getUser()->uuid, "0");
    // Both entries have to be in the log before calls[0] and calls[1] are read, and the log can
    // lag behind the screen.
    ASSERT_TRUE(server.waitForRequests(2, 10s));
    const std::vector<std::string> calls = server.requests();
    EXPECT_EQ(calls[0], "POST /register 200");
    EXPECT_EQ(calls[1], "POST /get/battleinfo2 200");

    // One frame after entering, with the confirm button grey until something is typed.
    frames(1);
    auto* popup = topPopup<PartsEditPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "_lblMessage"), CommonText::get(SceneArena::kTextFirstName));
    EXPECT_FALSE(popup->getConfirmButton()->isEnabled());
    // It doesn't matter whether tapNode reports a tap on a disabled button as made. The check
    // fails only if the tap is reported and the popup has gone as well.
    EXPECT_FALSE(UiDriver::tapNode(popup->getConfirmButton()) && PopupManager::getInstance()->empty());

    // Both kinds of line break are typed, one in the middle and one at the end. The eight
    // characters come out as the six of "Marble".
    nameThePlayer("Mar\nble\r");
    EXPECT_EQ(nameWidget()->getLabel()->getString(), "Marble");
    ASSERT_TRUE(server.waitForRequests(3, 10s));
    EXPECT_EQ(countOf(server, "change/name"), 1);

    // The server kept it: a new visit shows it.
    ASSERT_TRUE(enterArena());
    EXPECT_EQ(ArinaManager::getInstance()->getPlayer().name, "Marble");
    // On the first visit the popup was up after a single frame, so two frames are enough to show
    // that it stays away this time.
    frames(2);
    EXPECT_EQ(topPopup<PartsEditPopup>(), nullptr);
}

TEST_F(ArenaScreensTest, RenamingSendsNamesTheServerTakesAndKeepsTheOldOneOtherwise) {
    ArenaServerProcess& server = startServer();
    ASSERT_TRUE(enterArena());
    nameThePlayer("First");
    ASSERT_TRUE(loggedExactly(server, "change/name", 1, 5.0));

    // The sent field is the running total of name changes in the log, not the number for that row.
    // "First" makes it 1, the 64-byte name 2, the next three rows leave it at 2, and the last name
    // makes it 3.
    struct Case {
        std::string typed;
        std::string shown;
        long sent;
    };
    const std::string bytes64(64, 'a');
    const Case cases[] = {
        {bytes64, bytes64, 2},                     // 64 bytes: sent
        {std::string(65, 'b'), bytes64, 2},        // 65 bytes: not sent, the old name back
        {"", bytes64, 2},                          // empty: the old name back
        {bytes64, bytes64, 2},                     // unchanged: nothing sent
        {"\xe3\x83\x9e\xe3\x83\xbc\xe3\x83\x96\xe3\x83\xab", "\xe3\x83\x9e\xe3\x83\xbc\xe3\x83\x96\xe3\x83\xab", 3},
    };
    // The order of the rows matters: each starts from the name the row before left behind. The
    // refused and the empty name can only fall back to bytes64 because the first row set it.
    for (const Case& c : cases) {
        rename(c.typed);
        frames(10);
        EXPECT_EQ(nameWidget()->getLabel()->getString(), c.shown) << c.typed.size();
        EXPECT_EQ(ArinaManager::getInstance()->getPlayer().name, c.shown);
        EXPECT_TRUE(loggedExactly(server, "change/name", c.sent, 2.0)) << c.typed.size();
    }
    // A long name is shrunk to the plate, never cut.
    EXPECT_LE(nameWidget()->getLabel()->getBoundingBox().size.width,
              nameWidget()->getContentSize().width * PartsArenaName::kTextShare + 0.5f);
}

TEST_F(ArenaScreensTest, TheBattleButtonNeedsThreeMembersAndTheChooserOffersOnlyOthers) {
    startServer();
    const int a = addCharacter(3, 10, {});
    const int b = addCharacter(7, 10, {});
    const int c = addCharacter(12, 10, {});
    // The -1 leaves the middle slot empty. Icons count from 0 and the settings keys from 1, so
    // this slot is getIcon(1) and kArenaSlot2 further down.
    setArenaSlots(a, -1, b);
    ASSERT_TRUE(enterArena());
    nameThePlayer("Party");
    auto* home = running<SceneArena>();

    ASSERT_TRUE(UiDriver::tapNode(findNamed(home, "_btnBattle")));
    frames(10);
    EXPECT_EQ(popupText(), CommonText::get(SceneArena::kTextPartyIncomplete));
    EXPECT_EQ(sceneId(), SceneManager::SCENE_ARENA);
    PopupManager::getInstance()->clear();

    // The chooser for the empty middle slot: every character but the two in the party.
    ASSERT_TRUE(UiDriver::tapNode(home->getIcon(1)));
    ASSERT_TRUE(runUntil([] { return topPopup<PartsArenaPartyChange>() != nullptr; }, 2.0));
    frames(10);
    auto* chooser = topPopup<PartsArenaPartyChange>();
    const auto& listed = chooser->getGrid().getList();
    ASSERT_EQ(listed.size(), 1u);
    // The id is copied out as a plain number, so it can still be compared after the chooser has
    // closed.
    const int third = listed.front().i_character_id;
    EXPECT_EQ(third, c);
    // Confirming without a choice does nothing.
    ASSERT_TRUE(UiDriver::tapNode(chooser->getLargeTable()->getSecondButton()));
    frames(10);
    // The same popup object must still be on top, which shows that the chooser neither closed nor
    // was replaced.
    ASSERT_EQ(topPopup<PartsArenaPartyChange>(), chooser);
    chooser->select(chooser->getGrid().findIcon(third));
    ASSERT_TRUE(UiDriver::tapNode(chooser->getLargeTable()->getSecondButton()));
    ASSERT_TRUE(runUntil([] { return PopupManager::getInstance()->empty(); }, 2.0));
    // The default of -1 is no character's id, so a slot that was never saved can't pass for a
    // saved one.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kArenaSlot2, -1), third);
    EXPECT_EQ(home->getIcon(1)->getICharacterId(), third);

    // All three owned characters are in the party now: nothing left to offer.
    ASSERT_TRUE(UiDriver::tapNode(home->getIcon(0)));
    ASSERT_TRUE(runUntil([] { return topPopup<PartsArenaPartyChange>() != nullptr; }, 2.0));
    frames(10);
    // Fetched again because the earlier chooser was closed by its confirmation, which leaves the
    // old pointer stale.
    chooser = topPopup<PartsArenaPartyChange>();
    EXPECT_TRUE(chooser->getGrid().getList().empty());
    EXPECT_TRUE(chooser->getEmptyLabel()->isVisible());
}

TEST_F(ArenaScreensTest, AMatchIsCountedFoughtAndReportedInOrder) {
    ArenaServerProcess& server = startServer();
    engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kAutoBattle, true);
    // C++ leaves open in which order these three calls run, so the ids may be handed out in any
    // order. Nothing below depends on which slot holds which id.
    setArenaSlots(addCharacter(40, 90, {20, 11}), addCharacter(37, 90, {12}), addCharacter(34, 90, {11}));
    ASSERT_TRUE(enterArena());
    nameThePlayer("Champion");
    // The name change has to be in the log before its length is taken. If it came in late, it
    // would show up among the requests of the match.
    ASSERT_TRUE(loggedExactly(server, "change/name", 1, 5.0));
    const size_t before = server.requests().size();

    ASSERT_TRUE(UiDriver::tapNode(findNamed(root(), "_btnBattle")));
    // Checked without a frame in between: the scene id changes within the tap itself.
    EXPECT_EQ(sceneId(), SceneManager::SCENE_ARENA_START);
    ASSERT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_ARENA_BATTLE; }, 10.0));
    // Counted when the battle starts.
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(M::MISSION_TYPE_ARENA_BATTLE), 1);
    auto* battle = running<SceneArenaBattle>();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneArenaBattle::STATE_RUNNING; }, 10.0));
    EXPECT_TRUE(battle->isBoss);
    EXPECT_EQ(battle->players.size(), 3u);
    EXPECT_EQ(battle->enemies.size(), 3u);

    // The 600 seconds are game time, stepped frame by frame, and not time on the clock.
    ASSERT_TRUE(runUntil([] { return sceneId() == SceneManager::SCENE_ARENA; }, 600.0));
    EXPECT_TRUE(ArinaManager::getInstance()->isWon());
    EXPECT_FALSE(ArinaManager::getInstance()->isResultPending());
    EXPECT_TRUE(server.waitForRequests(before + 4, 10s));  // its log trails the answers
    const std::vector<std::string> all = server.requests();
    const std::vector<std::string> after(all.begin() + static_cast<long>(before), all.end());
    // Comparing the whole list checks the order and also that no fifth request has been logged.
    // The result goes out first, and the fresh player data is fetched last.
    EXPECT_EQ(after, (std::vector<std::string>{"POST /send/battleresult 200", "POST /change/character 200",
                                               "POST /change/item 200", "POST /get/battleinfo2 200"}));
    const UserInfo& player = ArinaManager::getInstance()->getPlayer();
    EXPECT_EQ(player.win, 1u);
    EXPECT_EQ(textOf(root(), "_lblBattleCount"), "1");
    EXPECT_EQ(textOf(root(), "_lblWinCount"), "1");
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(M::MISSION_TYPE_ARENA_POINT),
              static_cast<int>(player.point));
}

}  // namespace
