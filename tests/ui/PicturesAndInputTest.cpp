// Pictures through the texture and frame caches, Utility::setImage, bars, the edit box's
// delegate calls and the web view's loading over real HTTP.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Common/Utility.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/WebView.h"
#include "support/HeadlessStage.h"

using engine::Rect;
using engine::Size;

TEST(Pictures, FilesAtlasFramesAndSetImage) {
    HeadlessStage stage;
    EXPECT_EQ(engine::Sprite::create("no_such_picture.png"), nullptr);
    engine::Sprite* s = engine::Sprite::create("button_yellow.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(200, 80));
    // The same pointer proves that the cache shares one texture per file, since the sprite's
    // texture was loaded from this path before.
    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("button_yellow.png"), s->getTexture());

    // mkdtemp writes the chosen name over the X characters, so the template has to be a writable
    // array and not a pointer to a literal.
    char tmpl[] = "/tmp/atlas.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the cache reads it.
    std::ofstream(dir + "/good.plist") << R"({"image": "popup_flag.png",
        "frames": {"left.png": [0, 0, 100, 70], "right.png": [100, 0, 320, 70]}})";
    // The picture is 420 wide, so a frame of width 999 reaches past its right edge.
    std::ofstream(dir + "/bad.plist")
        << R"({"image": "popup_flag.png", "frames": {"huge.png": [0, 0, 999, 70]}})";
    auto* fu = engine::FileUtils::getInstance();
    auto roots = fu->getResourceRoots();
    auto extended = roots;
    // The temporary directory goes first in the search order, and the old roots stay behind it so
    // that popup_flag.png is still found.
    extended.insert(extended.begin(), dir);
    fu->setResourceRoots(extended);
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_FALSE(frames->addSpriteFramesWithFile("bad.plist")) << "a frame outside its picture";
    // A rejected atlas must not leave a frame behind in the cache.
    EXPECT_EQ(frames->getSpriteFrameByName("huge.png"), nullptr);
    EXPECT_FALSE(frames->addSpriteFramesWithFile("missing.plist"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("good.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("good.plist"));

    // A missing frame or file leaves the sprite as it was; a frame shows its rectangle.
    Utility::setImage(s, "nothing.png", Utility::kResTypePlist);
    Utility::setImage(s, "nothing.png", Utility::kResTypeFile);
    EXPECT_EQ(s->getContentSize(), Size(200, 80));
    EXPECT_EQ(s->getResourceName(), "button_yellow.png");
    // This frame starts at x 100 and is 320 wide, so it ends exactly at the picture's edge of 420
    // and is accepted.
    Utility::setImage(s, "right.png", Utility::kResTypePlist);
    EXPECT_TRUE(s->getTextureRect() == Rect(100, 0, 320, 70));
    // A file shows the whole picture again.
    Utility::setImage(s, "popup_flag.png", Utility::kResTypeFile);
    EXPECT_TRUE(s->getTextureRect() == Rect(0, 0, 420, 70));

    // The frame cache and the resource roots are shared by the whole process, so both are put back
    // for the tests that run after this one.
    frames->removeSpriteFrames();
    fu->setResourceRoots(roots);
    std::remove((dir + "/good.plist").c_str());
    std::remove((dir + "/bad.plist").c_str());
    // rmdir removes only an empty directory, so both files have to go first.
    rmdir(dir.c_str());
}

TEST(Pictures, LoadingBarShowsItsShareFromEitherSide) {
    HeadlessStage stage;
    engine::LoadingBar* bar = engine::LoadingBar::create("button_blue.png", 25);  // 200 x 80
    ASSERT_NE(bar, nullptr);
    // 25 % of the 200 points is 50, cut from the left of the picture.
    EXPECT_TRUE(bar->getRenderer()->getTextureRect() == Rect(0, 0, 50, 80));
    bar->setDirection(engine::LoadingBar::Direction::RIGHT);
    // Filling from the right shows the last 50 points, 200 - 50 = 150, and the renderer moves to x
    // 150 as well so that the strip stays in its place within the bar.
    EXPECT_TRUE(bar->getRenderer()->getTextureRect() == Rect(150, 0, 50, 80));
    EXPECT_FLOAT_EQ(bar->getRenderer()->getPositionX(), 150.0f);
    // A percentage above 100 is clamped, and the content size stays that of the full picture
    // whatever share is shown.
    bar->setPercent(140);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
    EXPECT_EQ(bar->getContentSize(), Size(200, 80));
}

namespace {
// Writes the delegate calls as strings into one list, so a single comparison checks their order as
// well as their arguments.
struct BoxLog : engine::EditBoxDelegate {
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(engine::EditBox*) override { calls.push_back("begin"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& t) override {
        calls.push_back("changed:" + t);
    }
    void editBoxEditingDidEnd(engine::EditBox*) override { calls.push_back("end"); }
    // The text is read from the box at the time of the call, which shows that the new text is
    // already stored when the return is reported.
    void editBoxReturn(engine::EditBox* box) override { calls.push_back("return:" + box->getText()); }
};
}  // namespace

TEST(EditBox, TypedTextMakesThePlayersDelegateCallsAndKeepsTheLimit) {
    HeadlessStage stage;
    engine::EditBox* box = engine::EditBox::create(Size(300, 60));
    BoxLog log;
    box->setDelegate(&log);
    box->setMaxLength(4);
    box->setPlaceHolder("name");
    EXPECT_EQ(box->getDisplayLabel()->getString(), "name");
    box->setText("quiet");  // programmatic: no calls
    EXPECT_TRUE(log.calls.empty());
    // The limit holds for programmatic text too: five letters are cut to four.
    EXPECT_EQ(box->getText(), "quie");
    // The limit counts characters, not bytes: four characters of three bytes each are kept, 12
    // bytes in all. The typed text also replaces "quie" instead of being added to it.
    box->typeText("\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A");  // five characters
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"begin", "changed:\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88",
                                        "end", "return:\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88"}));
    log.calls.clear();
    box->insertText("x");  // not editing: ignored
    EXPECT_TRUE(log.calls.empty());
    box->setContentSize(Size(300, 90));  // as a layout sizes it after making it
    // The label is centred again when the size changes: 90 / 2 = 45.
    EXPECT_FLOAT_EQ(box->getDisplayLabel()->getPositionY(), 45.0f) << "the text stays on the middle line";
    box->setPosition(400, 400);
    stage.scene()->addChild(box);
    ASSERT_TRUE(engine::Director::getInstance()->getEventDispatcher()->tap(engine::Vec2(400, 400)));
    EXPECT_TRUE(box->isEditing());
    // One step back removes a whole character, three bytes here, so four characters become three.
    box->deleteBackward();
    // Closing with false ends the editing without a return call, unlike typeText above.
    box->closeKeyboard(false);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"begin", "changed:\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", "end"}));
}

namespace {
// Answers one HTTP request on a loopback port with the given status and body.
class OneShotServer {
public:
    // The socket is bound and listening before the constructor returns, so url() is valid at once
    // and a client may connect before the thread reaches accept.
    OneShotServer(int status, std::string body) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the zeroed address is 0, which makes the system pick a free one; getsockname
        // then tells which.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 1);
        // Status and body are captured by copy because the thread goes on after the constructor's
        // arguments are gone.
        thread_ = std::thread([this, status, body] {
            const int c = accept(fd_, nullptr, nullptr);
            // This is the way out when the destructor shuts the socket down before a client has
            // come.
            if (c < 0) return;
            char buf[4096];
            (void)!read(c, buf, sizeof buf);
            // The length and the close header let the client tell where the body ends.
            const std::string reply = "HTTP/1.1 " + std::to_string(status) +
                                      " X\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            (void)!write(c, reply.data(), reply.size());
            close(c);
        });
    }
    ~OneShotServer() {
        // Shutting down first wakes a thread still blocked in accept; closing the descriptor alone
        // may leave it waiting, and join would then hang.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        // Destroying a std::thread that is still joinable ends the process, so the join cannot be
        // left out.
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/terms"; }

private:
    int fd_;
    int port_ = 0;
    std::thread thread_;
};

struct WebLog {
    std::vector<std::string> calls;
    // The callbacks capture this, so the log must stay alive and in place for as long as the view
    // can report to it.
    void attach(engine::WebView* v) {
        v->setOnDidFinishLoading(
            [this](engine::WebView*, const std::string& u) { calls.push_back("finish " + u); });
        v->setOnDidFailLoading(
            [this](engine::WebView*, const std::string& u) { calls.push_back("fail " + u); });
    }
};

// Runs frames until the first callback is logged. The 300 rounds with 10 ms pauses give an answer
// about three seconds; after that the caller's comparison fails instead of the test hanging.
void waitFor(HeadlessStage& stage, const std::vector<std::string>& calls) {
    for (int i = 0; i < 300 && calls.empty(); ++i) {
        stage.frames(1);
        if (calls.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
}  // namespace

TEST(WebView, LoadsOverHttpAndReportsFailures) {
    HeadlessStage stage;
    engine::WebView* view = engine::WebView::create();
    view->setContentSize(Size(400, 600));
    stage.scene()->addChild(view);
    WebLog log;
    log.attach(view);
    {
        OneShotServer server(200, "Terms of use");
        view->loadURL(server.url());
        // loadURL returns before the answer is there; the callback is logged later, while waitFor
        // runs frames.
        EXPECT_TRUE(view->isLoading());
        waitFor(stage, log.calls);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"finish " + server.url()}));
        EXPECT_EQ(view->getContentText(), "Terms of use");
    }
    log.calls.clear();
    {
        OneShotServer server(404, "gone");
        view->loadURL(server.url());
        waitFor(stage, log.calls);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"fail " + server.url()}));
        EXPECT_EQ(view->getContentText(), "Terms of use") << "a failed load keeps the last page";
    }
    // A refused start loads nothing; a load replaced before its answer reports only the new one.
    log.calls.clear();
    view->setOnShouldStartLoading(
        [](engine::WebView*, const std::string& u) { return u.find("ads") == std::string::npos; });
    std::vector<std::function<void(const engine::WebView::Result&)>> pending;
    // The fake fetcher keeps the completion callbacks, so the test decides when and in which order
    // the answers arrive.
    engine::WebView::setFetcher(
        [&](const std::string&, std::function<void(const engine::WebView::Result&)> done) {
            pending.push_back(std::move(done));
        });
    view->loadURL("http://example.invalid/ads");
    EXPECT_TRUE(pending.empty());
    view->loadURL("http://example.invalid/a");
    view->loadURL("http://example.invalid/b");
    ASSERT_EQ(pending.size(), 2u);
    // The answer to the replaced load comes first and must change neither the log nor the text.
    pending[0]({true, 200, "A", ""});
    pending[1]({true, 200, "B", ""});
    EXPECT_EQ(log.calls, (std::vector<std::string>{"finish http://example.invalid/b"}));
    EXPECT_EQ(view->getContentText(), "B");
    // The fetcher is set on the class and refers to the local pending list, so it has to be taken
    // out before that list goes away.
    engine::WebView::setFetcher(nullptr);
}
