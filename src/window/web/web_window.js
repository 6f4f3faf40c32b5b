// The page's side of the web window: the controls as elements, their texts, and the events
// that go to the form. Rows are rows of the layout table; fields are the form's Field values.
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
    px: function(n) { return 'calc(var(--u) * ' + n + ')'; },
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

  zorvane_page_add__deps: ['$zorvanePage'],
  zorvane_page_add: function(row, kind, name, nameLength, field, captions, text, textLength,
                             left, top, width, height, tooltip, tooltipLength, alignment, font,
                             fontLength, pixels, flags, maxLength, spoken, spokenLength) {
    var page = zorvanePage;
    var tags = ['label', 'input', 'textarea', 'button'];  // by ControlKind
    var id = UTF8ToString(name, nameLength);
    if (flags & 4) tags[0] = 'div';
    var el = document.createElement(tags[kind]);
    el.id = id;
    el.className = tags[kind];
    var value = page.read(text, textLength);
    if (kind === 0) {
      el.textContent = value;
      if (captions >= 0) el.htmlFor = page.rows[captions] ? page.rows[captions].id : '';
      el.zorvaneCaptions = captions;
    } else if (kind === 3) {
      el.type = 'button';
      el.textContent = value;
    } else {
      el.value = value;
      el.spellcheck = false;
      el.autocomplete = 'off';
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('autocorrect', 'off');
      if (kind === 1) el.type = 'text';
      el.addEventListener('input', function() { Module._zorvane_changed(field); });
    }
    if (kind === 2) el.wrap = 'off';
    if (flags & 1) {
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
      el.readOnly = true;
      el.className += ' scrolled';
    }
    if (flags & 2) {
      el.rows = 1;
      el.className += ' unscrolled';
    }
    if (flags & 4) {
      el.setAttribute('role', 'status');
      el.setAttribute('aria-live', 'polite');
    }
    if (maxLength >= 0) el.maxLength = maxLength;
    var name = page.read(spoken, spokenLength);
    if (name) el.setAttribute('aria-label', name);
    if (field >= 0) el.zorvaneField = field;
    if (kind !== 0) el.addEventListener('click', function() { Module._zorvane_clicked(row); });
    var tip = page.read(tooltip, tooltipLength);
    if (tip) el.title = tip;
    var s = el.style;
    s.left = page.px(left);
    s.top = page.px(top);
    s.width = page.px(width);
    s.height = page.px(height);
    // Buttons centre their captions; the table aligns the texts of labels and fields.
    if (kind !== 3) s.textAlign = ['left', 'center', 'right'][alignment];  // by TextAlignment
    var family = page.read(font, fontLength);
    s.fontFamily = page.fonts[family] || ('"' + family + '", "Liberation Sans", Arial, sans-serif');
    s.fontSize = page.px(pixels);
    // A label one line tall keeps its text on that line, which may run a pixel past the box
    // in a font wider than the table's; taller ones wrap within their width, and so does the
    // status line, onto the free strip below it.
    if (kind === 0 && !(flags & 4) && height < 2 * 1.1 * pixels) s.whiteSpace = 'nowrap';
    page.rows[row] = el;
    // A label may come before its field; it finds it once the field is there.
    page.rows.forEach(function(other) {
      if (other && other.zorvaneCaptions === row) other.htmlFor = id;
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
      var field = focused && focused.zorvaneField !== undefined ? focused.zorvaneField : -1;
      var running = Asyncify.currData;
      var used = Module._zorvane_key(field, event.key === 'Enter' ? 0 : 1);
      if (used || (Asyncify.currData && Asyncify.currData !== running)) event.preventDefault();
    });
    document.documentElement.classList.add('ready');
    performance.mark('zorvane-ready');
  },
});
