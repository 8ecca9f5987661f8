// The game folder's data files as the site serves them, fetched once for every run.
import { touchFirst } from "./page_state.js";

// On a touch-first screen the first visit's SETUP.GRA lets Vyx take taps as well as
// the page's keys (Keyboard and mouse); elsewhere it is the site's default as it is.
function seeded(name, bytes) {
  if (name !== kSettingsName || !touchFirst || bytes.length !== kSettingsRecord.size) return bytes;
  bytes[kSettingsRecord.controlModeAt] = kSettingsRecord.controlModes.keyboardAndMouse;
  return bytes;
}

// A file missing from the site is missing from the programs' folder too.
export const dataFiles = Promise.all(kDataFiles.map(async (name) => {
  try {
    const response = await fetch(name);
    return response.ok ? [name, seeded(name, new Uint8Array(await response.arrayBuffer()))] : null;
  } catch (error) {
    return null;
  }
})).then((entries) => new Map(entries.filter((entry) => entry)));
