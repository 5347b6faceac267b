// The dashboard page: cards of charts, tables and single values, filled by the program's script calls.
// Texts always enter the page as text. A click leaves the page as a navigation to a command address,
// which the program cancels after handling it.
(function (window, $) {
  'use strict';

  var cards = {};  // by widget id: {element, chart, type, data, columns, unit}

  function noData() { return $('#widgetNoDataText').val() || ''; }

  function command(text) { window.location.href = text; }

  function idOf(id) { return String(id); }

  function card(id) { return cards[idOf(id)]; }

  function make(id, title) {
    var holder = $('.grid-item-template')[0];
    var template = $(holder.content ? holder.content : holder).children().first().clone();
    template.attr('data-id', idOf(id)).attr('data-unique', idOf(id));
    template.attr('draggable', 'true');
    template.find('.chart-title').text(title);
    template.find('.export-link').attr('href', '#').on('click', function (event) {
      event.preventDefault();
      command('Export_' + idOf(id));
    });
    template.find('.export-image').attr('href', '#').on('click', function (event) {
      event.preventDefault();
      command('ImageExport_' + idOf(id));
    });
    // The keyboard reaches the close mark as it does the links beside it: Tab, then Enter or Space.
    template.find('.card-remove').attr('tabindex', '0').attr('role', 'button').on('click', function () {
      RemoveWidget(id);
    }).on('keydown', function (event) {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      RemoveWidget(id);
    });
    $('.grid').first().append(template);
    return {element: template, chart: null, type: 0, data: [], columns: null, unit: null};
  }

  // Dragging a card onto another moves it there; getChanges reports the order that results.
  var dragged = null;
  $(document).on('dragstart', '.muuri-item', function () { dragged = this; });
  $(document).on('dragover', '.muuri-item', function (event) { event.preventDefault(); });
  $(document).on('drop', '.muuri-item', function (event) {
    event.preventDefault();
    if (!dragged || dragged === this) return;
    var items = $('.grid .muuri-item');
    if (items.index(dragged) < items.index(this)) $(this).after(dragged);
    else $(this).before(dragged);
    dragged = null;
  });

  function place(entry) {
    var box = entry.element.find('.state-container');
    if (entry.chart) {
      entry.chart.dispose();
      entry.chart = null;
    }
    box.empty();
    return box;
  }

  function empty(box) { box.append($('<div class="no-data"></div>').text(noData())); }

  function flat(data) {
    // Rows of one series come wrapped in one more bracket.
    return data.length === 1 && $.isArray(data[0]) && $.isArray(data[0][0]) ? data[0] : data;
  }

  // Numbers are grouped as the page's language does: 3.000 in Turkish, 3,000 in English.
  var numberFormat = new Intl.NumberFormat(document.documentElement.lang || 'tr', {maximumFractionDigits: 2});
  function formatNumber(value) { return typeof value === 'number' ? numberFormat.format(value) : value; }

  function withNumberFormat(axes) {
    $.each($.isArray(axes) ? axes : [axes], function (i, axis) {
      if (axis && axis.type === 'value') axis.axisLabel = $.extend({formatter: formatNumber}, axis.axisLabel);
    });
  }

  function chartOn(box, option, entry, id) {
    var host = $('<div class="chart"></div>');
    box.append(host);
    var chart = echarts.init(host[0], null, {renderer: 'canvas'});
    option.animation = false;
    option.tooltip = option.tooltip || {trigger: 'item'};
    option.tooltip.valueFormatter = formatNumber;
    withNumberFormat(option.xAxis);
    withNumberFormat(option.yAxis);
    // A designed chart names its axes: the first title goes to the axis of the labels, the second to the values.
    if (entry.axes) {
      $.each([option.xAxis, option.yAxis], function (i, axes) {
        $.each($.isArray(axes) ? axes : [axes], function (j, axis) {
          if (!axis || j > 0) return;
          var title = entry.axes[axis.type === 'category' ? 0 : 1];
          if (title !== undefined && title !== null && String(title) !== '') {
            axis.name = String(title);
            axis.nameLocation = 'middle';
            axis.nameGap = 30;
          }
        });
      });
    }
    $.each(option.series || [], function (i, series) {
      if (series.type === 'gauge') series.detail = $.extend({}, series.detail, {formatter: formatNumber});
    });
    chart.setOption(option);
    chart.on('click', function (params) {
      var code = params.data && params.data.code !== undefined ? params.data.code : params.name;
      if (params.componentType === 'xAxis' || params.componentType === 'yAxis')
        command('CodeClick_' + encodeURIComponent(params.value));
      else if (code !== undefined && code !== null)
        command('DataClick_' + entry.type + '_' + idOf(id) + '_' + encodeURIComponent(code));
    });
    entry.chart = chart;
  }

  function categoryAxis(labels) { return {type: 'category', data: labels, triggerEvent: true}; }

  function unitName(entry, i) { return entry.unit && entry.unit[i] !== undefined ? String(entry.unit[i]) : ''; }

  function drawTable(box, entry, id) {
    var rows = entry.data;
    var columns = entry.columns || [];
    var table = $('<table class="widget-table"></table>');
    var head = $('<tr></tr>');
    $.each(columns, function (i, column) {
      var th = $('<th></th>').text(column[0]);
      if (column[1]) th.css('min-width', column[1] + 'px');
      if (column[3] === false) th.hide();
      head.append(th);
    });
    table.append($('<thead></thead>').append(head));
    var body = $('<tbody></tbody>');
    $.each(rows, function (r, row) {
      var tr = $('<tr></tr>');
      for (var c = 1; c < row.length; ++c) {
        var column = columns[c - 1] || [];
        var td = $('<td></td>').text(row[c]);
        if (column[3] === false) td.hide();
        if (column[2] === true) {
          td.addClass('key').on('click', (function (value, number) {
            return function () {
              command('GridClick_' + entry.type + '_' + idOf(id) + '_' + number + '#!#' + encodeURIComponent(value));
            };
          })(String(row[c]), row[0]));
        }
        tr.append(td);
      }
      body.append(tr);
    });
    table.append(body);
    // A click on a caption sorts by its column.
    head.children().each(function (c) {
      $(this).on('click', function () {
        var ascending = !$(this).data('ascending');
        $(this).data('ascending', ascending);
        var sorted = body.children().get().sort(function (a, b) {
          var x = $(a).children().eq(c).text(), y = $(b).children().eq(c).text();
          return (ascending ? 1 : -1) * x.localeCompare(y, 'tr', {numeric: true});
        });
        body.append(sorted);
      });
    });
    box.append($('<div class="table-box"></div>').append(table));
  }

  // Rows are placed by their labels. A label that comes again in a series is a row of its own, beside the
  // first (one stock in two documents is two bars), and a series that lacks a label leaves a gap there.
  function placed(arrays) {
    var keys = [], labels = [];
    var maps = $.map(arrays, function (rows) {
      var seen = {}, map = {};
      $.each(rows || [], function (r, row) {
        var label = String(row[0]);
        seen[label] = (seen[label] || 0) + 1;
        var key = label + '\u0000' + seen[label];
        if (keys.indexOf(key) < 0) {
          keys.push(key);
          labels.push(label);
        }
        map[key] = row;
      });
      return [map];
    });
    return {
      labels: labels,
      data: function (a, point) {
        return $.map(keys, function (key) {
          var row = maps[a][key];
          return [row === undefined ? null : point(row)];
        });
      }
    };
  }

  function seriesOfNamed(arrays, stacked) {
    var names = [], byName = {};
    $.each(arrays, function (a, rows) {
      $.each(rows || [], function (r, row) {
        var name = String(row[2] === undefined ? '' : row[2]);
        if (names.indexOf(name) < 0) {
          names.push(name);
          byName[name] = [];
        }
        byName[name].push(row);
      });
    });
    var at = placed($.map(names, function (name) { return [byName[name]]; }));
    var series = $.map(names, function (name, n) {
      return {
        name: name, type: 'bar', stack: stacked ? 'all' : undefined,
        data: at.data(n, function (row) { return {value: Number(row[1]), code: String(row[0])}; })
      };
    });
    return {labels: at.labels, names: names, series: series};
  }

  function text(value) { return $('<div></div>').text(String(value)).html(); }

  // A row's third item is its note, shown with the point.
  function withNotes(option) {
    option.tooltip.formatter = function (params) {
      return $.map($.isArray(params) ? params : [params], function (p) {
        var line = (p.marker || '') + text(p.name) + ': ' + text(formatNumber(p.value));
        if (p.percent !== undefined) line += ' (' + text(formatNumber(p.percent)) + '%)';
        if (p.data && p.data.note) line += '<br>' + text(p.data.note);
        return line;
      }).join('<br>');
    };
    return option;
  }

  function draw(id) {
    var entry = card(id);
    var box = place(entry);
    var data = entry.data || [];
    var type = entry.type;
    if (type === 6) {
      if (!data.length || data[0] === '' || data[0] === undefined) return empty(box);
      // The program writes the value formatted as the user reads it: it is shown as it comes.
      return box.append($('<div class="single-value"></div>').text(formatNumber(data[0])));
    }
    if (type === 10) {
      if (!data.length) return empty(box);
      var low = Number(data[2] || 0), high = Number(data[3] || 100);
      var gauge = {type: 'gauge', min: low, max: high, detail: {formatter: '{value}'},
                   data: [{value: Number(data[0]), name: String(data[1] || '')}]};
      // A designed gauge brings the upper bounds of its green, yellow and red bands after its range.
      if (data.length > 4 && high > low) {
        var bands = [], colours = ['#4CAF50', '#FFC107', '#F44336'];
        for (var b = 0; b < 3; ++b) {
          var bound = Number(data[4 + b]);
          if (!isFinite(bound) || bound <= low) continue;
          bands.push([Math.min(1, (bound - low) / (high - low)), colours[b]]);
        }
        if (!bands.length || bands[bands.length - 1][0] < 1) bands.push([1, '#E6EBF8']);
        gauge.axisLine = {lineStyle: {color: bands}};
      }
      return chartOn(box, {series: [gauge]}, entry, id);
    }
    if (type === 5) {
      if (!data.length) return empty(box);
      return drawTable(box, entry, id);
    }
    if (type === 7 || type === 9) {
      var bars = data[0] || [], line = data[1] || [], bars2 = data[2] || [];
      if (!bars.length && !line.length) return empty(box);
      var at = placed([bars, line, bars2]);
      var point = function (row) { return {value: Number(row[1]), code: String(row[0])}; };
      var two = type === 9;
      var series = [{name: unitName(entry, 0), type: 'bar', data: at.data(0, point)},
                    {name: unitName(entry, 1), type: 'line', yAxisIndex: two ? 1 : 0, connectNulls: false,
                     data: at.data(1, point)}];
      if (bars2.length) series.push({name: unitName(entry, 2), type: 'bar', data: at.data(2, point)});
      var labels = at.labels;
      return chartOn(box, {
        legend: {}, tooltip: {trigger: 'axis'}, xAxis: categoryAxis(labels),
        yAxis: two ? [{type: 'value'}, {type: 'value'}] : {type: 'value'}, series: series
      }, entry, id);
    }
    if (type === 11 || type === 13) {
      var named = seriesOfNamed(data, type === 13);
      if (!named.labels.length) return empty(box);
      return chartOn(box, {legend: {data: named.names}, tooltip: {trigger: 'axis'}, xAxis: categoryAxis(named.labels),
                           yAxis: {type: 'value'}, series: named.series}, entry, id);
    }
    var rows = flat(data);
    if (!rows.length || type === 12) return empty(box);
    if (type === 2 || type === 3) {
      // A pie shows shares of a whole: a value that is not above nothing has no share, neither a slice nor a
      // colour in the legend, and a pie without a share says that it has nothing to show.
      var donut = type === 3;
      var slices = $.map(rows, function (row) {
        var name = String(donut ? row[1] : row[0]), value = Number(donut ? row[0] : row[1]);
        return row[donut ? 0 : 1] !== null && isFinite(value) && value > 0 ? {name: name, value: value, code: name, note: row[2]} : null;
      });
      if (!slices.length) return empty(box);
      return chartOn(box, withNotes({
        legend: {type: 'scroll', bottom: 0}, tooltip: {trigger: 'item'},
        series: [{type: 'pie', radius: donut ? ['40%', '70%'] : '65%', stillShowZeroSum: false, data: slices}]
      }), entry, id);
    }
    var labels2 = $.map(rows, function (row) { return String(row[0]); });
    var values = $.map(rows, function (row) {
      var point = {value: Number(row[1]), code: row.length > 2 && (type === 0 || type === 8) ? String(row[2]) : String(row[0])};
      if (type === 1 && row.length > 2) point.note = row[2];
      return point;
    });
    if (type === 1) {
      return chartOn(box, withNotes({tooltip: {trigger: 'axis'}, grid: {containLabel: true}, yAxis: categoryAxis(labels2),
                                     xAxis: {type: 'value'}, series: [{type: 'bar', name: unitName(entry, 0), data: values}]}),
                     entry, id);
    }
    var kind = type === 4 ? 'bar' : 'line';
    return chartOn(box, {
      tooltip: {trigger: 'axis'}, xAxis: categoryAxis(labels2), yAxis: {type: 'value'},
      series: [{type: kind, name: unitName(entry, 0), areaStyle: type === 8 ? {} : undefined, data: values}]
    }, entry, id);
  }

  window.InitWidget = function (id, title, type, shown, unit) {
    var entry = card(id);
    if (!entry) entry = cards[idOf(id)] = make(id, title);
    entry.element.find('.chart-title').text(title);
    entry.type = Number(type);
    if (unit !== undefined) entry.unit = unit;
    entry.element.toggle(shown !== false);
  };

  window.AddWidget = function (id, title, type, data, extra, unit, axes) {
    var entry = card(id);
    if (!entry) entry = cards[idOf(id)] = make(id, title);
    entry.element.find('.chart-title').text(title);
    entry.type = Number(type);
    entry.data = data || [];
    if ($.isArray(extra)) entry.columns = extra;
    if (unit !== undefined && unit !== null) entry.unit = unit;
    if ($.isArray(axes)) entry.axes = axes;
    draw(id);
  };

  window.RefreshWidget = function (id, type, data, title) {
    var entry = card(id);
    if (!entry) return;
    entry.type = Number(type);
    entry.data = data || [];
    if (title !== undefined) entry.element.find('.chart-title').text(title);
    draw(id);
  };

  window.RemoveWidget = function (id) {
    var entry = card(id);
    if (!entry) return;
    if (entry.chart) entry.chart.dispose();
    entry.element.remove();
    delete cards[idOf(id)];
  };

  window.ToggleLoading = function (id, on) {
    var entry = card(id);
    if (entry) entry.element.find('.overlay').toggle(!!on);
  };

  window.ExportChartImage = function (id) {
    var entry = card(id);
    var picture = '';
    if (entry && entry.chart) {
      picture = entry.chart.getDataURL({type: 'png', pixelRatio: 1, backgroundColor: '#fff'});
    } else if (entry) {
      // A table or a single value: its title and text on a plain picture.
      var canvas = document.createElement('canvas');
      canvas.width = 480;
      canvas.height = 120;
      var context = canvas.getContext('2d');
      context.fillStyle = '#fff';
      context.fillRect(0, 0, canvas.width, canvas.height);
      context.fillStyle = '#222';
      context.font = 'bold 16px sans-serif';
      context.fillText(entry.element.find('.chart-title').text(), 10, 30);
      context.font = '14px sans-serif';
      context.fillText(entry.element.find('.state-container').text().slice(0, 60), 10, 70);
      picture = canvas.toDataURL('image/png');
    }
    $('#imageExport').val(picture);
    return picture;
  };

  window.getChanges = function () {
    var ids = $('.grid .muuri-item').map(function () { return $(this).attr('data-id'); }).get();
    $('#changeList').val(ids.join(','));
    return ids.join(',');
  };

  $(window).on('resize', function () {
    $.each(cards, function (id, entry) { if (entry.chart) entry.chart.resize(); });
  });
})(window, jQuery);
