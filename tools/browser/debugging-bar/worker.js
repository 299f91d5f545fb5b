// Installed with a fresh profile, it attaches the debugger to the tab in front once, 45 seconds
// later: Chromium then shows the bar "... started debugging this browser" above every page, as
// it does for a user's extension that debugs, and the page moves down under it.
"use strict";
chrome.runtime.onInstalled.addListener(() => chrome.alarms.create("bar", { delayInMinutes: 0.75 }));
chrome.alarms.onAlarm.addListener(async () => {
  const [tab] = await chrome.tabs.query({ active: true, lastFocusedWindow: true });
  if (tab) await chrome.debugger.attach({ tabId: tab.id }, "1.3");
});
