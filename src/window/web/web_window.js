// The page's side of the web window: the controls as elements, built from their rows of the
// window's description, their texts, and the events that go to the form by row.
mergeInto(LibraryManager.library, {
  $zorvanePage: {
    rows: [],
    // The table's families first, then ones with the same metrics, then any sans serif.
    fonts: {
      'MS Sans Serif': '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, "Liberation Sans", Arial, sans-serif',
      'Arial': 'Arial, "Liberation Sans", Arimo, sans-serif',
    },
    read: function(ptr, length) {
      var text = '';
      for (var at = 0; at < length; at += 4096) {
        var start = (ptr >> 1) + at;
        text += String.fromCharCode.apply(null, HEAPU16.subarray(start, start + Math.min(4096, length - at)));
      }
      return text;
    },
    write: function(text, ptr) {
      for (var i = 0; i < text.length; ++i) HEAPU16[(ptr >> 1) + i] = text.charCodeAt(i);
    },
    smallest: 0,  // the table's smallest text in pixels, once a control has given one
    // The one-column layout of a narrow window, as the page's style sets it.
    oneColumn: function() { return matchMedia('(max-width: 599.98px)').matches; },
    // A text that keeps to one line is narrowed to its box where it is wider (see the style):
    // measured before the next frame, when the browser lays the page out anyway.
    fit: function(el) {
      if (el.zorvaneFitPending) return;
      el.zorvaneFitPending = true;
      requestAnimationFrame(function() {
        el.zorvaneFitPending = false;
        el.style.removeProperty('--fit');
        if (zorvanePage.oneColumn() || !el.textContent) return;
        if (el.scrollWidth > el.clientWidth) el.style.setProperty('--fit', el.clientWidth / el.scrollWidth);
      });
    },
    // In one column, the field that scrolls (Results) is brought to the top of the screen once
    // a command has been given, with what follows it and the status line below it in view.
    follow: function() {
      if (!zorvanePage.oneColumn()) return;
      zorvanePage.rows.forEach(function(el) {
        if (el && el.classList.contains('scrolled')) el.scrollIntoView({block: 'start'});
      });
    },
  },

  zorvane_page_title__deps: ['$zorvanePage'],
  zorvane_page_title: function(ptr, length) {
    var caption = zorvanePage.read(ptr, length);
    document.title = caption;
    document.getElementById('caption').textContent = caption;
  },

  // The client area's size in CSS pixels, which every size on the page is scaled with.
  zorvane_page_client: function(width, height) {
    var root = document.documentElement.style;
    root.setProperty('--client-width', width);
    root.setProperty('--client-height', height);
  },

  // Builds a control from its row of the window's description (a JSON object: see RowJson).
  zorvane_page_add__deps: ['$zorvanePage'],
  zorvane_page_add: function(json, length) {
    var page = zorvanePage;
    var c = JSON.parse(String.fromCharCode.apply(null, HEAPU8.subarray(json, json + length)));
    var has = function(flag) { return c.flags.indexOf(flag) >= 0; };
    var tag = has('LiveStatus') ? 'div' : {Label: 'label', LineField: 'input',
                                           MultiLineField: 'textarea', Button: 'button'}[c.kind];
    var el = document.createElement(tag);
    el.id = c.name;
    el.className = tag;
    el.zorvaneRow = c.row;
    var captions = c.captions === undefined ? -1 : c.captions;
    if (c.kind === 'Label') {
      el.textContent = c.text;
      if (captions >= 0) el.htmlFor = page.rows[captions] ? page.rows[captions].id : '';
      el.zorvaneCaptions = captions;
    } else if (c.kind === 'Button') {
      el.type = 'button';
      el.textContent = c.text;
    } else {
      el.value = c.text;
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('autocorrect', 'off');
      if (c.kind === 'LineField') el.type = 'text';
      el.addEventListener('input', function() { Module._zorvane_changed(c.row); });
    }
    if (c.kind === 'MultiLineField') el.wrap = 'off';
    if (has('Numeric')) el.inputMode = 'numeric';
    if (has('TypedInCapitals')) el.setAttribute('autocapitalize', 'characters');
    if (has('EnterPressesDefault')) el.setAttribute('enterkeyhint', 'search');
    if (has('VerticalScrollBar')) {
      // A reader who scrolls above where the view was last taken stops its following, and
      // one who comes back to the bottom resumes it; the view's own scrolls, seen after more
      // lines have arrived, change nothing.
      el.addEventListener('scroll', function() {
        if (el.scrollTop + el.clientHeight >= el.scrollHeight - 1) {
          el.zorvaneFollowing = true;
        } else if (el.scrollTop < (el.zorvaneScrolledTo || 0)) {
          el.zorvaneFollowing = false;
        }
      });
      // A turn of the wheel upwards says so at once, before a smooth scroll that the view's
      // next following would cut short has moved the view at all.
      el.addEventListener('wheel', function(event) {
        if (event.deltaY < 0) el.zorvaneFollowing = false;
      }, {passive: true});
    }
    if (has('ReadOnly')) el.readOnly = true;
    if (has('VerticalScrollBar')) el.className += ' scrolled';
    if (has('OneLineView')) {
      el.rows = 1;
      el.className += ' unscrolled';
    }
    if (has('LiveStatus')) {
      el.setAttribute('role', 'status');
      el.setAttribute('aria-live', 'polite');
      if (typeof ResizeObserver === 'function') {
        new ResizeObserver(function() { page.fit(el); }).observe(el);
      }
    }
    if (c.capacity) el.maxLength = c.capacity;
    if (c.spokenName) el.setAttribute('aria-label', c.spokenName);
    if (c.command) {
      el.addEventListener('click', function() {
        Module._zorvane_clicked(c.row);
        if (c.kind === 'Button') page.follow();
      });
    }
    if (c.tooltip) el.title = c.tooltip;
    // The row's box and font, in the table's pixels: the style scales them by the unit, or, in
    // one column, keeps the font alone. Buttons centre their captions; the table aligns the
    // texts of labels and fields.
    var s = el.style;
    ['left', 'top', 'width', 'height'].forEach(function(side, i) { s.setProperty('--' + side, c.box[i]); });
    s.setProperty('--pixels', c.pixels);
    s.setProperty('--align', c.kind === 'Button' ? 'center' :
                             {Left: 'left', Centre: 'center', Right: 'right'}[c.alignment]);
    s.fontFamily = page.fonts[c.font] || ('"' + c.font + '", "Liberation Sans", Arial, sans-serif');
    page.smallest = page.smallest ? Math.min(page.smallest, c.pixels) : c.pixels;
    document.documentElement.style.setProperty('--smallest-text', page.smallest);
    // A label one line tall keeps its text on that line, which may run a pixel past the box
    // in a font wider than the table's; taller ones wrap within their width.
    if (c.kind === 'Label' && !has('LiveStatus') && c.box[3] < 2 * 1.1 * c.pixels) {
      el.className += ' one-line';
    }
    page.rows[c.row] = el;
    // A label may come before its field; it finds it once the field is there.
    page.rows.forEach(function(other) {
      if (other && other.zorvaneCaptions === c.row) other.htmlFor = c.name;
    });
    document.getElementById('client').appendChild(el);
  },

  zorvane_page_focus__deps: ['$zorvanePage'],
  zorvane_page_focus: function(row) { zorvanePage.rows[row].focus(); },

  zorvane_page_text_length__deps: ['$zorvanePage'],
  zorvane_page_text_length: function(row) {
    var el = zorvanePage.rows[row];
    return (el.tagName === 'DIV' ? el.textContent : el.value).length;
  },

  zorvane_page_read_text__deps: ['$zorvanePage'],
  zorvane_page_read_text: function(row, out) {
    var el = zorvanePage.rows[row];
    zorvanePage.write(el.tagName === 'DIV' ? el.textContent : el.value, out);
  },

  zorvane_page_caret__deps: ['$zorvanePage'],
  zorvane_page_caret: function(row) { return zorvanePage.rows[row].selectionEnd; },

  zorvane_page_write_text__deps: ['$zorvanePage'],
  zorvane_page_write_text: function(row, ptr, length, caret) {
    var el = zorvanePage.rows[row];
    var text = zorvanePage.read(ptr, length);
    if (el.tagName === 'DIV') {
      el.textContent = text;
      zorvanePage.fit(el);
      return;
    }
    el.value = text;
    if (caret !== text.length) el.setSelectionRange(caret, caret);  // the end is where it is
    // A rewritten Results starts at its top and follows the lines that arrive.
    el.zorvaneFollowing = true;
    el.zorvaneScrolledTo = 0;
  },

  zorvane_page_append_text__deps: ['$zorvanePage'],
  zorvane_page_append_text: function(row, ptr, length) {
    var el = zorvanePage.rows[row];
    var end = el.value.length;
    el.setRangeText(zorvanePage.read(ptr, length), end, end, 'preserve');
    // The view follows only a reader who is at the bottom (as its scroll events tell), and
    // goes there once before the next frame, when the browser lays the text out anyway, not
    // at every append.
    if (el.zorvaneFollowing === false || el.zorvaneScrollPending) return;
    el.zorvaneScrollPending = true;
    requestAnimationFrame(function() {
      el.zorvaneScrollPending = false;
      if (el.zorvaneFollowing === false) return;
      el.scrollTop = el.scrollHeight;
      el.zorvaneScrolledTo = el.scrollTop;
    });
  },

  zorvane_page_disable__deps: ['$zorvanePage'],
  zorvane_page_disable: function(row) { zorvanePage.rows[row].disabled = true; },

  zorvane_page_upper_case__deps: ['$zorvanePage'],
  zorvane_page_upper_case: function(ptr, length, out, capacity) {
    var upper = zorvanePage.read(ptr, length).toUpperCase().slice(0, capacity);
    zorvanePage.write(upper, out);
    return upper.length;
  },

  zorvane_page_ready__deps: ['$zorvanePage', '$Asyncify'],
  zorvane_page_ready: function() {
    // One port pair for every pass of event processing.
    var channel = new MessageChannel();
    var resume = null;
    channel.port1.onmessage = function() {
      var go = resume;
      resume = null;
      go();
    };
    Module.zorvaneYield = function() {
      return new Promise(function(resolve) {
        resume = resolve;
        channel.port2.postMessage(null);
      });
    };
    // Enter and Escape go to the form first; a key that starts a search is used by it even
    // though the search is still running when this handler returns.
    document.addEventListener('keydown', function(event) {
      if (event.isComposing || (event.key !== 'Enter' && event.key !== 'Escape')) return;
      var focused = document.activeElement;
      var row = focused && focused.zorvaneRow !== undefined ? focused.zorvaneRow : -1;
      var running = Asyncify.currData;
      var used = Module._zorvane_key(row, event.key === 'Escape');
      if (used || (Asyncify.currData && Asyncify.currData !== running)) {
        event.preventDefault();
        zorvanePage.follow();
      }
    });
    document.documentElement.classList.add('ready');
    performance.mark('zorvane-ready');
  },
});
