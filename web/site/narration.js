// Descriptions for a screen reader: the texts the running program shows, in two live
// regions (polite; assertive for a question that waits for its answer). Off until the
// player turns them on with the switch, which the browser's storage remembers. With it
// on, "Powtórz" (or F2, a key no program reads) tells the program's recap again: its
// screen, or in a tournament the game's state.
"use strict";

const narration = (() => {
  const kStoredSwitch = "vyx-narration";
  // A region keeps this many texts: enough to read back, not a growing page.
  const kKeptTexts = 40;
  const kRepeatKey = "F2";

  // Read by a screen reader, not drawn: the canvas shows the same.
  function hiddenRegion(politeness) {
    const region = document.createElement("div");
    region.id = "narration-" + politeness;
    region.setAttribute("aria-live", politeness);
    region.setAttribute("aria-relevant", "additions text");
    Object.assign(region.style, {
      position: "absolute", width: "1px", height: "1px", overflow: "hidden",
      clip: "rect(0 0 0 0)", clipPath: "inset(50%)", whiteSpace: "nowrap",
    });
    document.body.appendChild(region);
    return region;
  }
  const regions = { polite: hiddenRegion("polite"), assertive: hiddenRegion("assertive") };

  // A screen reader in its browse mode hands keys to the page inside an application.
  const canvas = document.getElementById("screen");
  canvas.setAttribute("role", "application");
  canvas.setAttribute("aria-label", "Ekran programu");

  function storedOn() {
    try {
      return localStorage.getItem(kStoredSwitch) === "on";
    } catch (error) {
      return false;  // no storage: off, as at first
    }
  }

  const label = document.createElement("label");
  label.id = "narration-label";
  const toggle = document.createElement("input");
  toggle.type = "checkbox";
  toggle.id = "narration-switch";
  toggle.checked = storedOn();
  label.append(toggle, " Opisy dla czytnika ekranu");
  const repeat = document.createElement("button");
  repeat.type = "button";
  repeat.id = "narration-repeat";
  repeat.textContent = "Powtórz";
  repeat.hidden = !toggle.checked;
  document.getElementById("tools").prepend(label, repeat);

  toggle.addEventListener("change", () => {
    try {
      localStorage.setItem(kStoredSwitch, toggle.checked ? "on" : "off");
    } catch (error) {
      // Not remembered, but on for this page.
    }
    if (!toggle.checked) for (const region of Object.values(regions)) region.replaceChildren();
    repeat.hidden = !toggle.checked;
    canvas.focus();  // the keys go back to the program
  });

  function speak(text, assertive) {
    if (!toggle.checked || !text) return;
    const region = assertive ? regions.assertive : regions.polite;
    const line = document.createElement("p");
    line.textContent = text;
    region.appendChild(line);
    while (region.childElementCount > kKeptTexts) region.firstElementChild.remove();
  }

  let programTold = false;  // since the program started
  let recapText = "";

  // A text of the running program.
  function say(text, assertive) {
    programTold = true;
    speak(text, assertive);
  }

  function sayRecap() {
    const lines = recapText ? recapText.split("\n") : [document.getElementById("status").textContent.trim()];
    for (const line of lines) speak(line, false);
  }
  repeat.addEventListener("click", () => {
    sayRecap();
    canvas.focus();
  });
  // Before the page hands the key to the program.
  window.addEventListener("keydown", (event) => {
    if (!toggle.checked || event.key !== kRepeatKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    sayRecap();
  }, true);

  // The page's own lines: a program starting or ending, its last words, a refused file.
  // The last words are the program's last screen, which it told itself as it ended:
  // they are told only for a program that told nothing (one that failed to start).
  for (const id of ["status", "report", "message"]) {
    const element = document.getElementById(id);
    new MutationObserver(() => {
      const text = element.textContent.trim();
      if (id === "status") recapText = "";  // a program starts or ends
      if (id === "report" && !text) programTold = false;  // emptied as a program starts
      if (id !== "report" || !programTold) speak(text, false);
    }).observe(element, { childList: true, characterData: true, subtree: true });
  }

  return {
    say,
    recap(text) { recapText = text; },
  };
})();
