// Draws the frames the server sends, pixel for pixel, and sends the pointer back in canvas
// pixels. Messages to the server are short texts: "down X Y", "up X Y", "move X Y", "leave",
// "zoom PERCENT", "place X Y", "ack FRAME".
"use strict";
(function () {
  const canvas = document.getElementById("game");
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const status = document.getElementById("status");
  const socket = new WebSocket("ws://" + location.host + "/game");
  socket.binaryType = "arraybuffer";

  function send(text) {
    if (socket.readyState === WebSocket.OPEN) socket.send(text);
  }

  let zoomSent = 0;
  function reportZoom(always) {
    const percent = Math.round(window.devicePixelRatio * 100);
    if (always || percent !== zoomSent) {
      zoomSent = percent;
      send("zoom " + percent);
    }
  }

  socket.onopen = function () {
    status.textContent = "";
    reportZoom(false);
  };
  socket.onclose = function () {
    status.textContent = "The game has ended or the connection was lost.";
  };
  // A frame: a 16-byte header (frame number, the changed rectangle, the picture's size), then
  // the rectangle's pixels as 32-bit words in runs: a count with the top bit clear and one
  // pixel to repeat, or a count with the top bit set and that many pixels. Pixels are 4 bytes
  // in canvas order, and both ends are little-endian machines.
  function unpack(words, count) {
    const pixels = new Uint32Array(count);
    let i = 0, o = 0;
    while (i < words.length) {
      const n = words[i] & 0x7fffffff;
      if (o + n > count) return null;
      if (words[i] & 0x80000000) {
        pixels.set(words.subarray(i + 1, i + 1 + n), o);
        i += 1 + n;
      } else {
        pixels.fill(words[i + 1], o, o + n);
        i += 2;
      }
      o += n;
    }
    return o === count ? pixels : null;
  }
  socket.onmessage = function (message) {
    const data = message.data;
    if (data.byteLength < 16 || data.byteLength % 4 !== 0) return;
    const view = new DataView(data);
    const frame = view.getUint32(0, true);
    const x = view.getUint16(4, true), y = view.getUint16(6, true);
    const w = view.getUint16(8, true), h = view.getUint16(10, true);
    const width = view.getUint16(12, true), height = view.getUint16(14, true);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = width + "px";
      canvas.style.height = height + "px";
    }
    const pixels = unpack(new Uint32Array(data, 16), w * h);
    if (pixels && w > 0 && h > 0) {
      context.putImageData(new ImageData(new Uint8ClampedArray(pixels.buffer), w, h), x, y);
    }
    // Acknowledged once the browser has painted the frame. The zoom goes with it, so that a
    // report the server missed (seen once in a while with Chromium as a Wayland client) is
    // made good by the next frame; the server ignores a zoom it already knows.
    requestAnimationFrame(function () {
      setTimeout(function () { send("ack " + frame); reportZoom(true); }, 0);
    });
  };

  // The top-left corner of the page's view on the screen in screen pixels, as a pointer event
  // tells it (its point on the screen less its point in the view), sent when it changed: a bar
  // that the browser shows above the page moves it down.
  let placeSent = "";
  function reportPlace(event) {
    const ratio = window.devicePixelRatio;
    const x = Math.round((event.screenX - event.clientX) * ratio);
    const y = Math.round((event.screenY - event.clientY) * ratio);
    if (x < 0 || y < 0) return;
    const place = x + " " + y;
    if (place !== placeSent) {
      placeSent = place;
      send("place " + place);
    }
  }

  // The pointer in canvas pixels; the canvas may be scaled by the page zoom.
  function canvasPoint(event) {
    const r = canvas.getBoundingClientRect();
    const px = Math.floor((event.clientX - r.left) * canvas.width / r.width);
    const py = Math.floor((event.clientY - r.top) * canvas.height / r.height);
    return Math.min(Math.max(px, 0), canvas.width - 1) + " " +
           Math.min(Math.max(py, 0), canvas.height - 1);
  }
  canvas.addEventListener("pointerdown", function (event) {
    if (event.button !== 0) return;
    event.preventDefault();
    reportPlace(event);
    send("down " + canvasPoint(event));
  });
  canvas.addEventListener("pointerup", function (event) {
    if (event.button === 0) send("up " + canvasPoint(event));
  });
  canvas.addEventListener("pointermove", function (event) {
    reportPlace(event);
    send("move " + canvasPoint(event));
  });
  canvas.addEventListener("pointerleave", function () { send("leave"); });
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  window.addEventListener("resize", function () { reportZoom(false); });
})();
