// The page's half of the browser build: the canvas the game draws to, the mouse and the fingers
// handed to the game, the stored preferences, and the frame times a test reads.
"use strict";

const Dentist = (() => {
  const canvas = document.getElementById("game");
  const context = canvas.getContext("2d");
  const pictures = new Map();  // art name -> Image (the SVG from the packed content)
  const textures = new Map();  // id -> offscreen canvas with the engine texture's pixels
  const frameTimes = [];
  const preferencesKey = "dentist.preferences";
  let frame = { x: 0, y: 0, w: 0, h: 0 };

  function resize() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(canvas.clientWidth * ratio);
    canvas.height = Math.round(canvas.clientHeight * ratio);
  }

  function picture(name) {
    let image = pictures.get(name);
    if (image) return image;
    image = new Image();
    try {
      const svg = FS.readFile("/content/art/" + name + ".svg");
      image.src = URL.createObjectURL(new Blob([svg], { type: "image/svg+xml" }));
    } catch (missing) {
      console.warn("no picture named " + name);
    }
    pictures.set(name, image);
    return image;
  }

  function cssColor(item, alpha) {
    const byte = (v) => Math.round(Math.min(Math.max(v, 0), 1) * 255);
    return `rgba(${byte(item[16])}, ${byte(item[17])}, ${byte(item[18])}, ${alpha})`;
  }

  // The affine map from texture coordinates (u across, v down) to drawable pixels through the
  // bottom-left, top-left and bottom-right corners.
  function setUvTransform(item) {
    const [x0, y0, x1, y1, , , x3, y3] = item;
    const [u0, v0, , v1, , , u3] = [item[8], item[9], item[10], item[11], item[12], item[13], item[14]];
    const du = u3 - u0 || 1e-6, dv = v1 - v0 || 1e-6;
    const a = (x3 - x0) / du, b = (y3 - y0) / du, c = (x1 - x0) / dv, d = (y1 - y0) / dv;
    context.setTransform(a, b, c, d, x0 - a * u0 - c * v0, y0 - b * u0 - d * v0);
  }

  function drawSource(source, width, height, item) {
    const u0 = Math.min(item[8], item[14]), u1 = Math.max(item[8], item[14]);
    const v0 = Math.min(item[9], item[11]), v1 = Math.max(item[9], item[11]);
    if (u1 - u0 <= 0 || v1 - v0 <= 0) return;
    setUvTransform(item);
    context.drawImage(source, u0 * width, v0 * height, (u1 - u0) * width, (v1 - v0) * height, u0, v0, u1 - u0, v1 - v0);
  }

  function drawPlain(item) {
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = cssColor(item, 1);
    context.beginPath();
    context.moveTo(item[0], item[1]);
    for (let i = 2; i < 8; i += 2) context.lineTo(item[i], item[i + 1]);
    context.closePath();
    context.fill();
  }

  // Centred in its rectangle, turned with it, wrapped at its width.
  function drawText(item, text) {
    const acrossX = item[6] - item[0], acrossY = item[7] - item[1];
    const upX = item[2] - item[0], upY = item[3] - item[1];
    const width = Math.hypot(acrossX, acrossY), height = Math.hypot(upX, upY);
    if (width < 1 || height < 1) return;
    const centreX = item[0] + acrossX / 2 + upX / 2, centreY = item[1] + acrossY / 2 + upY / 2;
    context.setTransform(acrossX / width, acrossY / width, -upX / height, -upY / height, centreX, centreY);
    const size = Math.max(1, Math.round(item[20]));
    context.font = `bold ${size}px "DejaVu Sans", sans-serif`;
    context.textAlign = "center";
    context.textBaseline = "middle";
    context.fillStyle = cssColor(item, 1);
    const lines = [];
    for (const paragraph of text.split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const tried = line ? line + " " + word : word;
        if (line && context.measureText(tried).width > width) { lines.push(line); line = word; } else line = tried;
      }
      lines.push(line);
    }
    const lineHeight = size * 1.2;
    lines.forEach((line, i) => context.fillText(line, 0, (i - (lines.length - 1) / 2) * lineHeight));
  }

  function toCanvas(event) {
    const box = canvas.getBoundingClientRect();
    return [(event.clientX - box.left) * canvas.width / box.width, (event.clientY - box.top) * canvas.height / box.height];
  }

  // Fingers are numbered 0 to 19 in the order they came down; the mouse is the pointer.
  const fingers = new Map();
  function handlePointer(event, phase) {
    event.preventDefault();
    const [x, y] = toCanvas(event);
    if (event.pointerType === "touch") {
      if (phase === 0) {
        for (let id = 0; id < 20; ++id) if (![...fingers.values()].includes(id)) { fingers.set(event.pointerId, id); break; }
      }
      const finger = fingers.get(event.pointerId);
      if (finger === undefined) return;
      Module._dentist_touch(finger, phase, x, y);
      if (phase >= 2) fingers.delete(event.pointerId);
    } else {
      if (phase === 1 && event.buttons === 0) return;
      Module._dentist_pointer(Math.min(phase, 2), x, y);
    }
    if (phase === 0) canvas.setPointerCapture(event.pointerId);
    if (phase === 2) Sounds.unlock();
  }
  canvas.addEventListener("pointerdown", (e) => handlePointer(e, 0));
  canvas.addEventListener("pointermove", (e) => handlePointer(e, 1));
  canvas.addEventListener("pointerup", (e) => handlePointer(e, 2));
  canvas.addEventListener("pointercancel", (e) => handlePointer(e, 3));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  return {
    canvasWidth() { resize(); return canvas.width; },
    canvasHeight() { return canvas.height; },
    beginFrame(width, height, x, y, w, h) {
      frame = { x, y, w, h };
      context.setTransform(1, 0, 0, 1, 0, 0);
      context.fillStyle = "#000";
      context.fillRect(0, 0, width, height);
      context.fillStyle = "#fff";
      context.fillRect(x, y, w, h);
      context.save();
      context.beginPath();
      context.rect(x, y, w, h);
      context.clip();
    },
    draw(kind, item, name, texture) {
      const alpha = Math.min(Math.max(item[19], 0), 1);
      if (alpha === 0) return;
      context.globalAlpha = alpha;
      if (kind === 0) drawPlain(item);
      else if (kind === 1) {
        const image = picture(name);
        if (image.complete && image.naturalWidth > 0) drawSource(image, image.naturalWidth, image.naturalHeight, item);
      } else if (kind === 2) {
        const pixels = textures.get(texture);
        if (pixels) drawSource(pixels, pixels.width, pixels.height, item);
      } else drawText(item, name);
      context.globalAlpha = 1;
    },
    endFrame() { context.restore(); },
    upload(id, width, height, bytes) {
      let pixels = textures.get(id);
      if (!pixels || pixels.width !== width || pixels.height !== height) {
        pixels = document.createElement("canvas");
        pixels.width = width;
        pixels.height = height;
        textures.set(id, pixels);
      }
      pixels.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
    },
    forget(id) { textures.delete(id); },
    frameTime(milliseconds) { frameTimes.push(milliseconds); if (frameTimes.length > 100000) frameTimes.shift(); },
    frameTimes,
    frame: () => frame,
    loadPreferences() { return window.localStorage.getItem(preferencesKey); },
    storePreferences(text) { window.localStorage.setItem(preferencesKey, text); },
  };
})();

// Sounds start only after the first touch or click, as browsers ask; until then voices are skipped.
const Sounds = (() => {
  let audio = null, master = null, paused = false;
  const clips = new Map();   // name -> { samples, rate, buffer }
  const voices = new Map();  // voice -> playing source
  function bufferOf(clip) {
    if (!clip.buffer) {
      clip.buffer = audio.createBuffer(1, clip.samples.length, clip.rate);
      const channel = clip.buffer.getChannelData(0);
      for (let i = 0; i < clip.samples.length; ++i) channel[i] = clip.samples[i] / 32768;
    }
    return clip.buffer;
  }
  return {
    // Browsers count a finger's lifting (not its landing) as the gesture that lets sound start:
    // called on every release.
    unlock() {
      if (!audio) {
        audio = new (window.AudioContext || window.webkitAudioContext)();
        master = audio.createGain();
        master.gain.value = 0.5;  // head room for a few sounds at once
        master.connect(audio.destination);
      }
      if (!paused && audio.state === "suspended") audio.resume();
    },
    clip(name, samples, rate) { clips.set(name, { samples: Int16Array.from(samples), rate, buffer: null }); },
    start(voice, name, loop, volume) {
      const clip = clips.get(name);
      if (!audio || !clip) return;
      const source = audio.createBufferSource();
      source.buffer = bufferOf(clip);
      source.loop = loop;
      const gain = audio.createGain();
      gain.gain.value = Math.min(Math.max(volume, 0), 1);
      source.connect(gain).connect(master);
      source.onended = () => voices.delete(voice);
      voices.set(voice, source);
      source.start();
    },
    stop(voice) {
      const source = voices.get(voice);
      if (source) { source.stop(); voices.delete(voice); }
    },
    pause(now) {
      paused = now;
      if (audio) { if (now) audio.suspend(); else audio.resume(); }
    },
  };
})();

// "?autoplay&level=2&character=1&seed=7" become the game's arguments.
var Module = {
  canvas: document.getElementById("game"),
  arguments: (() => {
    const query = new URLSearchParams(window.location.search);
    const autoplay = query.has("autoplay");
    const args = autoplay ? ["autoplay"] : [];
    const options = autoplay ? [["level", "--levels"], ["character", "--characters"], ["seed", "--seed"]]
                             : [["level", "--level"], ["character", "--character"], ["seed", "--seed"], ["scene", "--scene"]];
    for (const [key, option] of options)
      if (query.has(key)) args.push(option, query.get(key));
    return args;
  })(),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
