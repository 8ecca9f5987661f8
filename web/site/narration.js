// Descriptions for a screen reader: the texts the running program shows, in two live
// regions (polite; assertive for a question that waits for its answer). Off until the
// player turns them on with the switch, which the browser's storage remembers.
"use strict";

const narration = (() => {
  const kStoredSwitch = "vyx-narration";
  // A region keeps this many texts: enough to read back, not a growing page.
  const kKeptTexts = 40;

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
  document.getElementById("tools").prepend(label);

  toggle.addEventListener("change", () => {
    try {
      localStorage.setItem(kStoredSwitch, toggle.checked ? "on" : "off");
    } catch (error) {
      // Not remembered, but on for this page.
    }
    if (!toggle.checked) for (const region of Object.values(regions)) region.replaceChildren();
    canvas.focus();  // the keys go back to the program
  });

  function say(text, assertive) {
    if (!toggle.checked || !text) return;
    const region = assertive ? regions.assertive : regions.polite;
    const line = document.createElement("p");
    line.textContent = text;
    region.appendChild(line);
    while (region.childElementCount > kKeptTexts) region.firstElementChild.remove();
  }

  // The page's own lines: a program starting or ending, its last words, a refused file.
  for (const id of ["status", "report", "message"]) {
    const element = document.getElementById(id);
    new MutationObserver(() => say(element.textContent.trim(), false))
      .observe(element, { childList: true, characterData: true, subtree: true });
  }

  return { say };
})();
