#pragma once

#include <string>

// The client's secrets in one place: database passphrases, build-script keys and the settings
// scramble key. Each has a built-in default that a build (-DMARBLEWISP_<NAME>=...) or a
// deployment (environment variable MARBLEWISP_<NAME>) can override. Never log these values.
class GameSecrets {
public:
    static std::string masterPassphrase();  // MASTER_PASSPHRASE
    static std::string userPassphrase();    // USER_PASSPHRASE
    static int masterScriptKey();           // MASTER_SCRIPT_KEY
    static int userScriptKey();             // USER_SCRIPT_KEY
    static int settingsScrambleKey();       // SETTINGS_KEY
};
