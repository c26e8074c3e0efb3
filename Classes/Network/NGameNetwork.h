#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct BattleResultRequest;
struct ChangeCharacterRequest;
struct ChangeItemRequest;

// The arena calls. Each wraps its body in the request envelope with the stored account, sends
// it to a game server of m_server (or the development override) and reports the outcome
// through exactly one of its callables, on the main thread; empty callables are allowed.
class NGameNetwork {
public:
    using SuccessCallback = std::function<void(const std::string& body)>;
    using FailureCallback = std::function<void()>;

    static constexpr std::size_t kMaxNameBytes = 64;

    // The common path of every call. No server address: onFailure, on the next main-thread drain.
    static void send(const std::string& path, const std::string& body, SuccessCallback onSuccess,
                     FailureCallback onFailure, bool withAccount);

    static void registerUser(SuccessCallback onSuccess, FailureCallback onFailure);
    static void getBattleInfo(SuccessCallback onSuccess, FailureCallback onFailure);
    // False, with nothing sent and neither callable called, for a name over kMaxNameBytes bytes.
    static bool changeName(const std::string& name, SuccessCallback onSuccess, FailureCallback onFailure);
    static void changeItem(SuccessCallback onSuccess, FailureCallback onFailure);
    static void changeCharacter(SuccessCallback onSuccess, FailureCallback onFailure);
    static void sendBattleResult(SuccessCallback onSuccess, FailureCallback onFailure);

    // The bodies, from the user data, the arena party settings and ArinaManager.
    static ChangeItemRequest makeItemRequest();
    // Party slots in slot order; a slot naming a character no longer owned is left out.
    static ChangeCharacterRequest makeCharacterRequest();
    static BattleResultRequest makeBattleResultRequest();

    // Development: every call goes to this base address instead of m_server; empty restores
    // m_server. Trailing slashes are dropped.
    static void setBaseUrlOverride(const std::string& url);
    static const std::string& getBaseUrlOverride();

private:
    // The base address of this request, or false when there is none.
    static bool chooseBaseUrl(std::string* url);
};
