#include "settings/settings.h"

#include "settings/config.h"

namespace brisquel {

Settings settings;

void LoadSettings() {
    const CConfig config;
    settings.PlaySpeed = config.GetInt("SPEED", "PlaySpeed:", 2);
    settings.AlwaysHint = config.GetInt("GENERAL", "AlwaysHint:", 1) != 0;
    settings.MinimizeToTray = config.GetInt("GENERAL", "MinimizeToTray:", 0) != 0;
    settings.AlwaysOnTop = config.GetInt("GENERAL", "AlwaysOnTop:", 1) != 0;
    settings.AlwaysPlayAgain = config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 1) != 0;
    settings.PlayTime = config.GetInt("AUTO-PLAY", "PlayTime:", 6);
    settings.PlaySoundOnStart = config.GetInt("SOUND", "PlaySoundOnStart2:", 0) != 0;
    settings.SoundFile = config.GetString("SOUND", "SoundFile:", "Zentorra.wav");
    // Only 1 turns it on: an unknown value leaves the specified solver.
    settings.SmartPlay = config.GetInt("AUTO-PLAY", "SmartPlay:", 0) == 1;
    if (settings.PlaySpeed < 1 || settings.PlaySpeed > 10) settings.PlaySpeed = 2;
    if (settings.PlayTime < 6 && !settings.AlwaysPlayAgain) settings.AlwaysPlayAgain = true;
}

}  // namespace brisquel
