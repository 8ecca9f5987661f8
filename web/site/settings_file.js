// SETUP.GRA carried out of the browser's storage and into it: its download, and an
// upload checked against the programs' record.
import { showMessage } from "./page_state.js";
import { canvas } from "./picture.js";
import { dataFiles } from "./game_files.js";
import { followRuns, lastFiles, programRuns } from "./host.js";

const upload = document.getElementById("upload");
const uploadButton = document.getElementById("upload-button");

// The record the browser's storage holds (a save it refused is not in it), or
// the site's default where nothing was stored yet.
async function storedSettings() {
  const fs = lastFiles();
  if (fs) {
    try {
      return fs.readFile("/store/" + kSettingsName);
    } catch (error) {
      // nothing stored: the default
    }
  } else {
    const stored = await readStoredFile(kSettingsName);  // no program ran here yet (a second tab)
    if (stored) return stored;
  }
  return (await dataFiles).get(kSettingsName) || null;
}

document.getElementById("download").addEventListener("click", async () => {
  const bytes = await storedSettings();
  if (!bytes) {
    showMessage("Nie ma jeszcze pliku SETUP.GRA.", true);
    return;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = kSettingsName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  canvas.focus();
});

// Why `bytes` cannot be a SETUP.GRA, or "" when it can: one record of the programs' size
// whose names and note are no longer than their places in it.
function settingsFault(bytes) {
  if (bytes.length < kSettingsRecord.size)
    return "jest za krótki (" + bytes.length + " B, SETUP.GRA ma " + kSettingsRecord.size + " B)";
  if (bytes.length > kSettingsRecord.size)
    return "jest za długi (" + bytes.length + " B, SETUP.GRA ma " + kSettingsRecord.size + " B)";
  const record = kSettingsRecord;
  for (let entry = 0; entry < record.scoreEntries; ++entry)
    if (bytes[entry * record.scoreEntrySize + record.nameLengthAt] > record.nameCapacity)
      return "nie jest plikiem SETUP.GRA (imię na liście wyników za długie)";
  if (bytes[record.noteLengthAt] > record.noteCapacity) return "nie jest plikiem SETUP.GRA (notatka za długa)";
  return "";
}

uploadButton.addEventListener("click", () => upload.click());
upload.addEventListener("change", async () => {
  const file = upload.files[0];
  upload.value = "";
  if (!file || programRuns()) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const fault = settingsFault(bytes);
  if (fault) {
    showMessage("Plik " + file.name + " " + fault + ". Zapisany SETUP.GRA zostaje bez zmian.", true);
    return;
  }
  try {
    const fs = lastFiles();
    await storeFile(fs, kSettingsName, bytes);
    fs.writeFile("/vyx/" + kSettingsName, bytes);
    showMessage("Wczytano SETUP.GRA z pliku " + file.name + ".");
  } catch (error) {
    showMessage("Nie udało się zapisać SETUP.GRA: " + error, true);
  }
});

// A file is uploaded while no program runs.
followRuns({
  started() { upload.disabled = uploadButton.disabled = true; },
  ended() { upload.disabled = uploadButton.disabled = false; },
});
