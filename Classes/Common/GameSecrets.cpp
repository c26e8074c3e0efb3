/*
 * Looks each value up by name through EnvironmentSetting and hands over the built-in value as the
 * second argument. The #ifndef guards let a definition from the compiler's command line take the
 * place of a built-in one. Macro and looked-up name are spelled alike, so renaming one means
 * renaming the other.
 */
#include "Common/GameSecrets.h"

#include "Network/Protocol/EnvironmentSetting.h"

#ifndef MARBLEWISP_MASTER_PASSPHRASE
// A replacement given by the build must bring its own quotes, because the macro is pasted as it
// stands into the call.
#define MARBLEWISP_MASTER_PASSPHRASE "5E00A6705B31DE6E47062F02131948B40EA016EF9E3E775825F15E50EA1B7D7D"
#endif
#ifndef MARBLEWISP_USER_PASSPHRASE
#define MARBLEWISP_USER_PASSPHRASE "A7F131CBBAC6A08D2FCA6C90A2057DF6CDC571BA07603F91327F78C7DB40D225"
#endif
#ifndef MARBLEWISP_MASTER_SCRIPT_KEY
// The script keys are integers, so a replacement is written without quotes.
#define MARBLEWISP_MASTER_SCRIPT_KEY 0xA5
#endif
#ifndef MARBLEWISP_USER_SCRIPT_KEY
#define MARBLEWISP_USER_SCRIPT_KEY 0x3C
#endif
// Its low byte turns "0"-"9" and "-" into the letters g..n and z, so a scrambled number is
// printable and never equals a plain decimal default.
#ifndef MARBLEWISP_SETTINGS_KEY
#define MARBLEWISP_SETTINGS_KEY 0x5A57
#endif

std::string GameSecrets::masterPassphrase() {
    return EnvironmentSetting::text("MARBLEWISP_MASTER_PASSPHRASE", MARBLEWISP_MASTER_PASSPHRASE);
}

std::string GameSecrets::userPassphrase() {
    return EnvironmentSetting::text("MARBLEWISP_USER_PASSPHRASE", MARBLEWISP_USER_PASSPHRASE);
}

int GameSecrets::masterScriptKey() { return EnvironmentSetting::integer("MARBLEWISP_MASTER_SCRIPT_KEY", MARBLEWISP_MASTER_SCRIPT_KEY); }

int GameSecrets::userScriptKey() { return EnvironmentSetting::integer("MARBLEWISP_USER_SCRIPT_KEY", MARBLEWISP_USER_SCRIPT_KEY); }

int GameSecrets::settingsScrambleKey() { return EnvironmentSetting::integer("MARBLEWISP_SETTINGS_KEY", MARBLEWISP_SETTINGS_KEY); }
