// The browser side of the web backend (an emscripten JS library): the 2D canvas the display
// draws on, the text through the canvas, Web Audio, localStorage, fetch and window.open. The
// C++ side (platform/web/*.cpp) calls these once per draw item or request; everything runs on
// the page's main thread.
mergeInto(LibraryManager.library, {
  $BB__postset: 'BB.init();',
  $BB: {
    canvas: null,
    ctx: null,           // the context drawn into now (the canvas's or a masked layer's)
    screen: null,        // the canvas's own context
    // (made in init: the library's object is written out as source, which keeps no Map)
    textures: null,      // id -> canvas holding the picture
    tinted: null,        // "id r g b x y w h" -> tinted copy of a sprite, kept a while
    masks: null,         // mask key -> canvas of its alpha
    layer: null,         // the offscreen canvas of a masked layer
    areaX: 0, areaY: 0,  // the game area's top-left corner on the canvas
    frame: 0,
    // Fixed font stacks: the same faces the desktop uses first, then what phones and desktops
    // carry for Latin and for Chinese.
    sans: '"DejaVu Sans", "Noto Sans", Roboto, "Segoe UI", "Helvetica Neue", Arial, sans-serif',
    display: 'Comfortaa, "Varela Round", Nunito, "Arial Rounded MT Bold", "DejaVu Sans", sans-serif',
    chinese: '"WenQuanYi Micro Hei", "PingFang SC", "Hiragino Sans GB", "Microsoft YaHei", ' +
             '"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", sans-serif',
    audio: null,
    sounds: null,        // SoundId - 1 -> AudioBuffer (null once removed)
    music: null,         // {source, id}
    gains: null,         // SourceId -> GainNode (0 is the music)
    init: function() {
      BB.textures = new Map();
      BB.tinted = new Map();
      BB.masks = new Map();
      BB.sounds = [];
      BB.gains = new Map();
      if (typeof document === 'undefined') return;  // a worker: it draws nothing
      BB.canvas = document.getElementById('canvas');
      if (BB.canvas) {
        BB.screen = BB.canvas.getContext('2d', {alpha: false});
        BB.ctx = BB.screen;
      }
    },
    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) +
             ',' + a + ')';
    },
    hasCjk: function(s) {
      return /[\u2e80-\u9fff\uac00-\ud7af\uf900-\ufaff\uff00-\uffef]/.test(s);
    },
    font: function(face, text, px) {
      // face: 0 auto, 1 sans, 2 chinese, 3 display (Chinese in it takes the Chinese face, bold)
      var cjk = BB.hasCjk(text);
      if (face == 2 || (cjk && (face == 0 || face == 3))) {
        return (face == 3 ? 'bold ' : '') + px + 'px ' + BB.chinese;
      }
      if (face == 3) return 'bold ' + px + 'px ' + BB.display;
      return px + 'px ' + BB.sans;
    },
    // Lines of `text` wrapped at `width` pixels (0: only at line breaks); words break at
    // spaces, Chinese between any two characters.
    wrap: function(ctx, text, width) {
      var out = [];
      var paragraphs = text.split('\n');
      for (var p = 0; p < paragraphs.length; ++p) {
        var para = paragraphs[p];
        if (width <= 0 || ctx.measureText(para).width <= width) { out.push(para); continue; }
        var tokens = para.match(/[\u2e80-\u9fff\uff00-\uffef]|[^\s\u2e80-\u9fff\uff00-\uffef]+|\s+/g) || [];
        var line = '';
        for (var i = 0; i < tokens.length; ++i) {
          var next = line + tokens[i];
          if (line !== '' && ctx.measureText(next.replace(/\s+$/, '')).width > width) {
            out.push(line.replace(/\s+$/, ''));
            line = /^\s+$/.test(tokens[i]) ? '' : tokens[i];
          } else {
            line = next;
          }
        }
        out.push(line.replace(/\s+$/, ''));
      }
      return out;
    },
    // Fits a text as the desktop does: one line when it fits the box's width, else wrapped;
    // drawn smaller (by 6 % steps, down to half its size) until it fits the box.
    layout: function(ctx, text, px, face, boxW, boxH, outlineShare) {
      var size = Math.max(4, Math.min(256, px));
      var floor = Math.max(4, Math.floor(size * 0.5));
      for (var s = size;; s = Math.max(floor, Math.floor(s * 0.94))) {
        var o = outlineShare > 0 ? Math.max(1, Math.round(outlineShare * s)) : 0;
        ctx.font = BB.font(face, text, s);
        var lines = BB.wrap(ctx, text, boxW > 0 ? Math.max(1, boxW - 2 * o) : 0);
        var w = 0;
        for (var i = 0; i < lines.length; ++i) w = Math.max(w, ctx.measureText(lines[i]).width);
        var lineH = Math.round(s * 1.17);
        var h = lineH * lines.length;
        var fits = (boxW <= 0 || w + 2 * o <= boxW + 0.5) && (boxH <= 0 || h + 2 * o <= boxH + 0.5);
        if (fits || s == floor) return {size: s, lines: lines, width: w + 2 * o, height: h + 2 * o,
                                        lineH: lineH, outline: o};
      }
    },
    gain: function(source) {
      var g = BB.gains.get(source);
      if (!g && BB.audio) {
        g = BB.audio.createGain();
        g.connect(BB.audio.destination);
        BB.gains.set(source, g);
      }
      return g;
    },
  },

  // ---- the canvas -----------------------------------------------------------------------
  // Sizes the canvas to its place on the page in device pixels; writes the size.
  bonbon_canvas_size__deps: ['$BB'],
  bonbon_canvas_size: function(wPtr, hPtr) {
    var c = BB.canvas;
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * dpr));
    var h = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width != w || c.height != h) { c.width = w; c.height = h; }
    HEAP32[wPtr >> 2] = w;
    HEAP32[hPtr >> 2] = h;
  },
  bonbon_device_pixel_ratio: function() { return window.devicePixelRatio || 1; },

  bonbon_texture_set__deps: ['$BB'],
  bonbon_texture_set: function(id, w, h, rgba) {
    var t = BB.textures.get(id);
    if (!t) {
      t = document.createElement('canvas');
      BB.textures.set(id, t);
    }
    if (t.width != w || t.height != h) { t.width = w; t.height = h; }
    // The heap may be shared memory, which ImageData does not take: copy out.
    var px = new Uint8ClampedArray(w * h * 4);
    px.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    t.getContext('2d').putImageData(new ImageData(px, w, h), 0, 0);
    BB.tinted.clear();
  },
  bonbon_texture_release__deps: ['$BB'],
  bonbon_texture_release: function(id) {
    BB.textures.delete(id);
    BB.tinted.clear();
  },

  // Starts a frame: black bars (when the game area does not fill the canvas), the clear
  // colour over the game area. (x, y) is the area's top-left corner on the canvas.
  bonbon_frame_begin__deps: ['$BB'],
  bonbon_frame_begin: function(x, y, w, h, r, g, b) {
    var ctx = BB.screen;
    BB.ctx = ctx;
    BB.areaX = x; BB.areaY = y;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    if (w != BB.canvas.width || h != BB.canvas.height) {
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, BB.canvas.width, BB.canvas.height);
    }
    ctx.fillStyle = BB.colour(r, g, b, 1);
    ctx.fillRect(x, y, w, h);
    ctx.imageSmoothingEnabled = true;
    BB.frame++;
    if (BB.tinted.size > 512) BB.tinted.clear();
  },

  bonbon_draw_sprite__deps: ['$BB'],
  bonbon_draw_sprite: function(id, sx, sy, sw, sh, x, y, w, h, px, py, angle, flip, r, g, b, a) {
    var src = BB.textures.get(id);
    if (!src || a <= 0 || sw <= 0 || sh <= 0) return;
    if (r < 0.999 || g < 0.999 || b < 0.999) {
      // A tinted sprite: multiplied by its colour once, kept for later frames.
      var key = id + ' ' + [r, g, b].map(function(v) { return Math.round(v * 255); }).join(' ') +
                ' ' + sx + ' ' + sy + ' ' + sw + ' ' + sh;
      var t = BB.tinted.get(key);
      if (!t) {
        t = document.createElement('canvas');
        t.width = sw; t.height = sh;
        var tc = t.getContext('2d');
        tc.drawImage(src, sx, sy, sw, sh, 0, 0, sw, sh);
        tc.globalCompositeOperation = 'multiply';
        tc.fillStyle = BB.colour(r, g, b, 1);
        tc.fillRect(0, 0, sw, sh);
        tc.globalCompositeOperation = 'destination-in';
        tc.drawImage(src, sx, sy, sw, sh, 0, 0, sw, sh);
        BB.tinted.set(key, t);
      }
      src = t; sx = 0; sy = 0;
    }
    var ctx = BB.ctx;
    ctx.globalAlpha = Math.min(1, a);
    if (angle == 0 && flip == 0) {
      ctx.setTransform(1, 0, 0, 1, BB.areaX, BB.areaY);
      // Both edges rounded, so that tiles meeting at half a pixel share their edge.
      var x0 = Math.round(x - px), y0 = Math.round(y - py);
      ctx.drawImage(src, sx, sy, sw, sh, x0, y0, Math.round(x - px + w) - x0,
                    Math.round(y - py + h) - y0);
    } else {
      var rad = angle * Math.PI / 180;
      var c = Math.cos(rad), s = Math.sin(rad);
      var fx = (flip & 1) ? -1 : 1, fy = (flip & 2) ? -1 : 1;
      ctx.setTransform(c * fx, s * fx, -s * fy, c * fy, BB.areaX + x, BB.areaY + y);
      ctx.drawImage(src, sx, sy, sw, sh, -px, -py, w, h);
    }
  },

  bonbon_draw_text__deps: ['$BB'],
  bonbon_draw_text: function(textPtr, px, align, face, boxW, boxH, outline, or, og, ob, fr, fg,
                             fb, x, y, angle, r, g, b, a) {
    if (a <= 0) return;
    var text = UTF8ToString(textPtr);
    var ctx = BB.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    var lay = BB.layout(ctx, text, px, face, boxW, boxH, outline);
    ctx.font = BB.font(face, text, lay.size);
    var rad = angle * Math.PI / 180;
    ctx.setTransform(Math.cos(rad), Math.sin(rad), -Math.sin(rad), Math.cos(rad), BB.areaX + x,
                     BB.areaY + y);
    ctx.globalAlpha = Math.min(1, a);
    ctx.textBaseline = 'middle';
    // The block's left edge from the anchor, and each line's place in it.
    var left = align == 0 ? 0 : align == 2 ? -lay.width : -lay.width / 2;
    ctx.textAlign = align == 0 ? 'left' : align == 2 ? 'right' : 'center';
    var lineX = align == 0 ? left + lay.outline : align == 2 ? left + lay.width - lay.outline
                                                             : left + lay.width / 2;
    var top = -lay.height / 2 + lay.outline;
    for (var i = 0; i < lay.lines.length; ++i) {
      var ly = top + lay.lineH * (i + 0.5);
      if (lay.outline > 0) {
        ctx.lineJoin = 'round';
        ctx.lineWidth = 2 * lay.outline;
        ctx.strokeStyle = BB.colour(or, og, ob, 1);
        ctx.strokeText(lay.lines[i], lineX, ly);
        ctx.fillStyle = BB.colour(fr, fg, fb, 1);
      } else {
        ctx.fillStyle = BB.colour(r, g, b, 1);
      }
      ctx.fillText(lay.lines[i], lineX, ly);
    }
  },

  // Triangles: 8 floats a vertex (x, y, r, g, b, a, u, v), drawn flat in each triangle's mean
  // colour (the canvas has no per-vertex colours); textured ones take the mean colour too.
  bonbon_draw_triangles__deps: ['$BB'],
  bonbon_draw_triangles: function(ptr, count) {
    var ctx = BB.ctx;
    ctx.setTransform(1, 0, 0, 1, BB.areaX, BB.areaY);
    var f = HEAPF32, base = ptr >> 2;
    for (var t = 0; t + 2 < count; t += 3) {
      var o = base + t * 8;
      var r = (f[o + 2] + f[o + 10] + f[o + 18]) / 3, g = (f[o + 3] + f[o + 11] + f[o + 19]) / 3,
          b = (f[o + 4] + f[o + 12] + f[o + 20]) / 3, a = (f[o + 5] + f[o + 13] + f[o + 21]) / 3;
      if (a <= 0.004) continue;
      ctx.globalAlpha = Math.min(1, a);
      ctx.fillStyle = BB.colour(r, g, b, 1);
      ctx.beginPath();
      ctx.moveTo(f[o], f[o + 1]);
      ctx.lineTo(f[o + 8], f[o + 9]);
      ctx.lineTo(f[o + 16], f[o + 17]);
      ctx.closePath();
      ctx.fill();
    }
  },

  // A masked layer: drawn into its own canvas of w × h pixels at (x, y) of the game area,
  // then cut by the mask's alpha (rows bottom first, stretched over `rect`) and laid over.
  bonbon_layer_begin__deps: ['$BB'],
  bonbon_layer_begin: function(x, y, w, h) {
    if (!BB.layer) BB.layer = document.createElement('canvas');
    var l = BB.layer;
    if (l.width != w || l.height != h) { l.width = w; l.height = h; }
    var ctx = l.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.clearRect(0, 0, w, h);
    BB.layerX = x; BB.layerY = y;
    BB.savedX = BB.areaX; BB.savedY = BB.areaY;
    BB.areaX = -x; BB.areaY = -y;
    BB.ctx = ctx;
  },
  bonbon_layer_end__deps: ['$BB'],
  bonbon_layer_end: function(key, version, alpha, aw, ah, rx, ry, rw, rh) {
    var mkey = key + ':' + version;
    var m = BB.masks.get(key);
    if (!m || m.version !== version) {
      var c = document.createElement('canvas');
      c.width = aw; c.height = ah;
      var px = new Uint8ClampedArray(aw * ah * 4);
      for (var yy = 0; yy < ah; ++yy) {
        var src = alpha + (ah - 1 - yy) * aw;  // the mask's rows count from the bottom
        for (var xx = 0; xx < aw; ++xx) px[(yy * aw + xx) * 4 + 3] = HEAPU8[src + xx];
      }
      c.getContext('2d').putImageData(new ImageData(px, aw, ah), 0, 0);
      m = {canvas: c, version: version};
      BB.masks.set(key, m);
    }
    var ctx = BB.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'destination-in';
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(m.canvas, rx - BB.layerX, ry - BB.layerY, rw, rh);
    ctx.imageSmoothingEnabled = true;
    ctx.globalCompositeOperation = 'source-over';
    BB.areaX = BB.savedX; BB.areaY = BB.savedY;
    BB.ctx = BB.screen;
    BB.ctx.setTransform(1, 0, 0, 1, 0, 0);
    BB.ctx.globalAlpha = 1;
    BB.ctx.drawImage(BB.layer, BB.areaX + BB.layerX, BB.areaY + BB.layerY);
  },
  bonbon_mask_forget__deps: ['$BB'],
  bonbon_mask_forget: function(key) { BB.masks.delete(key); },

  // Writes the canvas as a PNG file of the virtual file system.
  bonbon_canvas_png__deps: ['$BB'],
  bonbon_canvas_png: function(pathPtr) {
    try {
      var url = BB.canvas.toDataURL('image/png');
      var bin = atob(url.substring(url.indexOf(',') + 1));
      var bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
      FS.writeFile(UTF8ToString(pathPtr), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // ---- sound ----------------------------------------------------------------------------
  // Opens the audio context; browsers keep it suspended until the first touch or key, so it
  // is resumed then. Returns 0 when the browser has no Web Audio.
  bonbon_audio_open__deps: ['$BB'],
  bonbon_audio_open: function() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    BB.audio = new Ctx();
    var wake = function() { if (BB.audio.state === 'suspended' && !BB.paused) BB.audio.resume(); };
    ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function(e) {
      window.addEventListener(e, wake, true);
    });
    return 1;
  },
  bonbon_audio_state__deps: ['$BB', 'malloc'],
  bonbon_audio_state: function() {
    var s = BB.audio ? BB.audio.state : 'none';
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  },
  // A sound from 16-bit samples (interleaved when stereo); its id is its index + 1.
  bonbon_audio_add__deps: ['$BB'],
  bonbon_audio_add: function(samples, frames, channels, rate) {
    var buf = null;
    if (BB.audio && frames > 0) {
      buf = BB.audio.createBuffer(channels, frames, rate);
      var base = samples >> 1;
      for (var ch = 0; ch < channels; ++ch) {
        var out = buf.getChannelData(ch);
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + ch] / 32768;
      }
    }
    BB.sounds.push(buf);
    return BB.sounds.length;
  },
  bonbon_audio_remove__deps: ['$BB'],
  bonbon_audio_remove: function(id) {
    if (BB.music && BB.music.id === id) { BB.music.source.stop(); BB.music = null; }
    if (id >= 1 && id <= BB.sounds.length) BB.sounds[id - 1] = null;
  },
  bonbon_audio_play__deps: ['$BB'],
  bonbon_audio_play: function(source, id) {
    var buf = id >= 1 ? BB.sounds[id - 1] : null;
    if (!BB.audio || !buf) return;
    var s = BB.audio.createBufferSource();
    s.buffer = buf;
    s.connect(BB.gain(source));
    s.start();
  },
  bonbon_audio_music__deps: ['$BB'],
  bonbon_audio_music: function(id) {
    if (BB.music) { BB.music.source.stop(); BB.music = null; }
    var buf = id >= 1 ? BB.sounds[id - 1] : null;
    if (!BB.audio || !buf) return;
    var s = BB.audio.createBufferSource();
    s.buffer = buf;
    s.loop = true;
    s.connect(BB.gain(0));
    s.start();
    BB.music = {source: s, id: id};
  },
  bonbon_audio_gain__deps: ['$BB'],
  bonbon_audio_gain: function(source, value) {
    var g = BB.gain(source);
    if (g) g.gain.value = value;
  },
  bonbon_audio_pause__deps: ['$BB'],
  bonbon_audio_pause: function(paused) {
    BB.paused = !!paused;
    if (!BB.audio) return;
    if (paused) BB.audio.suspend(); else BB.audio.resume();
  },

  // ---- the record -----------------------------------------------------------------------
  // Every entry of localStorage under `prefix` as "key\0value\0" pairs, malloc'd; the byte
  // length goes to lenPtr.
  bonbon_storage_load__deps: ['malloc'],
  bonbon_storage_load: function(prefixPtr, lenPtr) {
    var prefix = UTF8ToString(prefixPtr), out = '';
    try {
      for (var i = 0; i < localStorage.length; ++i) {
        var k = localStorage.key(i);
        if (k.indexOf(prefix) === 0) {
          out += k.substring(prefix.length) + '\0' + localStorage.getItem(k) + '\0';
        }
      }
    } catch (e) {}
    var bytes = new TextEncoder().encode(out);
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    HEAP32[lenPtr >> 2] = bytes.length;
    return p;
  },
  // Writes one entry; 0 when the browser refused (storage full or switched off).
  bonbon_storage_set: function(keyPtr, valuePtr) {
    try {
      localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // ---- the network and links --------------------------------------------------------------
  // A GET through fetch; the answer comes back through the exported bonbon_http_done.
  bonbon_http_get: function(id, urlPtr) {
    var url = UTF8ToString(urlPtr);
    var done = function(isError, error, text, status) {
      var e = lengthBytesUTF8(error) + 1, ep = _malloc(e);
      stringToUTF8(error, ep, e);
      var t = lengthBytesUTF8(text) + 1, tp = _malloc(t);
      stringToUTF8(text, tp, t);
      Module['_bonbon_http_done'](id, isError, ep, tp, status);
      _free(ep);
      _free(tp);
    };
    var controller = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = setTimeout(function() { if (controller) controller.abort(); }, 10000);
    fetch(url, {cache: 'no-store', signal: controller ? controller.signal : undefined})
      .then(function(resp) {
        return resp.text().then(function(text) {
          clearTimeout(timer);
          if (!resp.ok) done(1, 'HTTP status ' + resp.status, '', resp.status);
          else if (text.length > 65536) done(1, 'answer larger than 64 KiB', '', resp.status);
          else done(0, '', text, resp.status);
        });
      })
      .catch(function(err) {
        clearTimeout(timer);
        done(1, String(err && err.message ? err.message : err), '', 0);
      });
  },
  bonbon_http_get__deps: ['malloc', 'free'],
  bonbon_open_link: function(urlPtr) {
    var w = window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
    return w === null ? 0 : 1;
  },
});
