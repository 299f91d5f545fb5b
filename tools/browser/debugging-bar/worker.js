// Installed with a fresh profile, it attaches the debugger to the tabs in front once, 45 seconds
// later: Chromium then shows the bar "... started debugging this browser" above every page, as
// it does for a user's extension that debugs, and the page moves down under it. The tabs in
// front of every window are taken, whichever window had the focus last.
"use strict";
chrome.runtime.onInstalled.addListener(() => chrome.alarms.create("bar", { delayInMinutes: 0.75 }));
chrome.alarms.onAlarm.addListener(async () => {
  for (const tab of await chrome.tabs.query({ active: true })) {
    await chrome.debugger.attach({ tabId: tab.id }, "1.3");
  }
});
